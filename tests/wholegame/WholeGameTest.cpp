// The whole game, played by the seeded bot from a fresh save through the pointer alone: the
// farms open one after another at a pace that slows a little each time, and everything there
// is to buy is bought within a session's length. One run of about a minute or two of wall
// time, so it carries the `long` label and all its checks share that run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "scenario/RunReportFile.h"
#include "scenario/ScenarioFiles.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using furrow::testing::ReadFile;
using furrow::testing::RunReportFile;

TEST(WholeGameTest, FromAFreshSaveTheBotOpensEveryFarmInPaceAndBuysEverythingInThirtyToFortyFiveMinutes) {
    const fs::path dir = fs::temp_directory_path() / ("furrow-wholegame-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cmd = std::string(FURROW_BINARY) + " --headless --autoplay --seed 1 --seconds 2700 --reset" +
                            " --save-dir " + (dir / "save").string() + " --report " + (dir / "report.json").string() +
                            " --dump-state " + (dir / "state.json").string() + " >" + (dir / "out.txt").string() +
                            " 2>" + (dir / "err.txt").string();
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(dir / "err.txt");
    const RunReportFile report = RunReportFile::Read(dir / "report.json");
    const json state = json::parse(ReadFile(dir / "state.json"), nullptr, false);
    fs::remove_all(dir);
    ASSERT_TRUE(report.Valid());
    ASSERT_TRUE(state.is_object());

    // The pace of the farms. The wheat field's pad is the tutorial's first, paid from the
    // starting cash; the chain the pace is about starts with the carrot field.
    const std::optional<double> sale = report.Time("sale", "first");
    ASSERT_TRUE(sale);
    EXPECT_LE(*sale, 90.0);
    double previous = 0, previousGap = 0;
    for (const char* key : {"farm_carrot", "farm_corn", "farm_sunflower", "farm_flower0", "farm_flower1"}) {
        const std::optional<double> at = report.Time("unlock", key);
        ASSERT_TRUE(at) << key << " never unlocked";
        const double gap = *at - previous;
        std::printf("%-15s at %6.1f s, %5.1f s after the one before\n", key, *at, gap);
        if (previousGap > 0) {
            EXPECT_GT(gap, previousGap) << key << " came sooner after the one before than that one did";
            EXPECT_LE(gap, 2 * previousGap) << key << " took more than twice as long as the one before";
        }
        previous = *at;
        previousGap = gap;
    }
    EXPECT_LE(*report.Time("unlock", "farm_carrot"), 180.0);

    // Everything bought, and when.
    EXPECT_EQ(report.Of("unlock").size(), 6u) << "six farm pads";
    EXPECT_EQ(report.Of("worker").size(), 6u) << "six farm workers";
    EXPECT_EQ(report.Of("picker").size(), 2u) << "both pickers";
    EXPECT_EQ(report.Of("upgrade").size(), 11u) << "six cargo and five speed levels";
    const json& store = state["store"];
    EXPECT_EQ(store.value("CapacityUpgradeInndex", 0), 7) << "the cargo row reads Maxed";
    EXPECT_EQ(store.value("SpeedUpgradeInndex", 0), 6) << "the speed row reads Maxed";
    double done = 0;
    for (const char* kind : {"unlock", "worker", "picker", "upgrade"})
        for (const RunReportFile::Milestone& m : report.Of(kind)) done = std::max(done, m.time);
    std::printf("everything bought at %.1f min\n", done / 60);
    EXPECT_GE(done, 30 * 60.0);
    EXPECT_LE(done, 45 * 60.0);

    // Nothing made or lost unaccounted over the whole run.
    EXPECT_TRUE(report.CashHolds()) << report.SumText("cash");
    EXPECT_TRUE(report.ProduceHolds()) << report.SumText("produce");

    // With nothing left to buy it farms and sells on: the cash it ends with came in after the
    // last purchase, and it is more than a load or two.
    EXPECT_GT(state["inventory"].value("cash", 0), 1000);
}

}  // namespace
