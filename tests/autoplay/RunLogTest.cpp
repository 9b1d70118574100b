// The demo's progress lines and summary, told from a run of looks.
#include <gtest/gtest.h>

#include "app/autoplay/RunLog.h"

namespace furrow::autoplay {
namespace {

// Simulates 130 s of play as 651 looks and checks what the log keeps from changes between one look
// and the next. Each event sits well away from the minute marks, so a line and an event never fall
// on the same look.
TEST(RunLogTest, OneLinePerGameMinuteAndASummaryWithTheFirstSaleEachUnlockTheFirstWorkerAndUpgrade) {
    RunLog log;
    std::vector<std::string> lines;
    for (int tick = 0; tick <= 650; ++tick) {
        PlayerView view;
        view.time = tick * 0.2;
        // The first 18 looks (0 to 3.4 s) carry no vehicle, so the log has to accept a view
        // without one.
        if (view.time > 3.5) view.vehicle = VehicleView{};
        view.cash = 20;                                  // a starting balance is not earned
        if (view.time >= 50) view.cash = 56;             // a sale
        if (view.time >= 70) view.cash = 16;             // a payment
        if (view.time >= 110) view.cash = 52;            // another sale
        view.pads = {PadView{}};
        view.pads[0].key = "farm_carrot";
        view.pads[0].unlocked = view.time >= 70;
        view.farms = {FarmView{}, FarmView{}};
        view.farms[0].unlocked = true;
        // The second farm follows the pad, which is why the count of unlocked farms goes from 1 in
        // the first line to 2 in the second.
        view.farms[1].unlocked = view.pads[0].unlocked;
        // One worker came hired with the save; a second one is hired at 90 s, capacity bought at 100 s.
        view.workers = {WorkerView{}, WorkerView{}};
        view.workers[0].hired = true;
        view.workers[1].hired = view.time >= 90;
        // An index of 2 is expected to print as capacity 1, so the printed figure is not the raw
        // index.
        if (view.time >= 100) view.upgrades.capacityIndex = 2;
        if (auto line = log.Look(view, Goal{GoalKind::WorkFarm, "Farm_Wheat"})) lines.push_back(*line);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "autoplay  1:00  level 0  cash 56  carried 0 / 0  farms unlocked 1  workers 1  upgrades capacity 0 speed 0  (work Farm_Wheat)");
    EXPECT_NE(lines[1].find(" 2:00 "), std::string::npos);
    EXPECT_NE(lines[1].find("farms unlocked 2  workers 2  upgrades capacity 1 speed 0"), std::string::npos);
    ASSERT_TRUE(log.FirstWorker());
    // Worker 0 is hired from the first look on and so is not an event; only the change at 90 s
    // counts.
    EXPECT_NEAR(*log.FirstWorker(), 90.0, 1e-9);
    ASSERT_TRUE(log.FirstUpgrade());
    EXPECT_NEAR(*log.FirstUpgrade(), 100.0, 1e-9);
    ASSERT_TRUE(log.FirstSale());
    EXPECT_DOUBLE_EQ(*log.FirstSale(), 50.0);
    // Only rises add up: 20 to 56 and 16 to 52 give 36 each, and the payment of 40 between them is
    // not subtracted.
    EXPECT_EQ(log.CashEarned(), 36 + 36);
    // The pad stays unlocked in every look after 70 s, yet it is recorded once.
    ASSERT_EQ(log.Unlocks().size(), 1u);
    EXPECT_NEAR(log.Unlocks()[0].second, 70.0, 1e-9);
    const std::string summary = log.Summary(7800, 1.34, 0);
    EXPECT_NE(summary.find("130 s of game time in 7800 frames, 1.3 s wall time"), std::string::npos) << summary;
    EXPECT_NE(summary.find("first sale at 50.0 s"), std::string::npos);
    EXPECT_NE(summary.find("farm_carrot unlocked at 70.0 s"), std::string::npos);
    EXPECT_NE(summary.find("first worker hired at 90.0 s"), std::string::npos);
    EXPECT_NE(summary.find("first upgrade bought at 100.0 s"), std::string::npos);
}

}  // namespace
}  // namespace furrow::autoplay
