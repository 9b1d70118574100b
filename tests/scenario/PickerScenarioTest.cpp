// Picker workers and the silo in the real level, seen through the state dump only. A save is
// prepared with the wheat farm's worker hired and a picker bought; the farm worker harvests,
// the picker gathers what it leaves on the field and delivers it to the silo, and the player
// fetches the silo's stock and sells it.
#include <gtest/gtest.h>

#include "scenario/DriveTimeline.h"
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

using furrow::testing::Drive;

class PickerScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-picker-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Save() const { return dir / "save"; }
    // Level 2 with the carrot field bought and the wheat farm's worker hired (a farm that
    // drops produce with nobody else about), and the first picker bought unless asked.
    void Prepare(bool picker0 = true, bool picker1 = false) {
        auto store = furrow::KeyValueStore::Open(Save());
        store->SetInt("LN", 2);
        store->SetInt("farm_carrot", 1);
        store->SetInt("PaidPricefarm_carrot", 40);
        store->SetInt("FarmWorkerStationworker_wheat", 120);
        store->SetInt("IsFirstUpgradeDone", 1);
        if (picker0) store->SetInt("HasBoughtWorker_0", 1);
        if (picker1) store->SetInt("HasBoughtWorker_1", 1);
        store->Flush();
    }
    void Store(const char* key, const std::string& value) {
        auto store = furrow::KeyValueStore::Open(Save());
        store->SetString(key, value);
        store->Flush();
    }
    void StoreInt(const char* key, int value) {
        auto store = furrow::KeyValueStore::Open(Save());
        store->SetInt(key, value);
        store->Flush();
    }
    std::vector<json> Trace(double seconds, const std::string& timeline, const std::string& extra = "",
                            double every = 0.5) {
        const fs::path out = dir / "trace.jsonl";
        std::ofstream(dir / "input.json") << timeline;
        std::string cmd = std::string(FURROW_BINARY) + " --headless --seed 5 --seconds " +
                          std::to_string(seconds) + " --save-dir " + Save().string() + " --trace-every " +
                          std::to_string(every) + " --trace " + out.string() + " " + extra;
        if (!timeline.empty()) cmd += " --input " + (dir / "input.json").string();
        EXPECT_EQ(std::system((cmd + " >/dev/null 2>&1").c_str()), 0);
        std::vector<json> states;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) {
            json state = json::parse(line);
            if (state["scene"] == "level1" && !state["pickers"].empty()) states.push_back(std::move(state));
        }
        return states;
    }

    static const json& Picker(const json& state, int index) {
        for (const json& p : state["pickers"])
            if (p["index"] == index) return p;
        static const json none;
        return none;
    }
    static const json& Silo(const json& state) {
        for (const json& s : state["stations"])
            if (s["kind"] == "silo") return s;
        static const json none;
        return none;
    }
    static int Stock(const json& state) {
        int total = 0;
        for (auto& [item, count] : Silo(state)["stock"].items()) total += count.get<int>();
        return total;
    }
    static const json& Wheat(const json& state) {
        for (const json& f : state["farms"])
            if (f["name"] == "Farm_Wheat") return f;
        static const json none;
        return none;
    }
    static double Ground(const json& a, const json& b) {
        return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
    }

    fs::path dir;
};

TEST_F(PickerScenarioTest, AFarmWorkersHarvestIsGatheredByThePickerAndDeliveredToTheSilo) {
    Prepare();
    const std::vector<json> states = Trace(60.0, Drive().Json());
    ASSERT_FALSE(states.empty());

    // The picker is out from the start and goes through its round in order.
    std::vector<std::string> round;
    int carriedToSilo = 0, stockBefore = -1;
    std::optional<size_t> delivered;
    for (size_t i = 0; i < states.size(); ++i) {
        const json& p = Picker(states[i], 0);
        ASSERT_TRUE(p["bought"].get<bool>());
        const std::string state = p["state"];
        if (round.empty() || round.back() != state) {
            round.push_back(state);
            if (state == "goToFarm") {
                EXPECT_EQ(p["farm"], "Farm_Wheat");
                EXPECT_GT(Wheat(states[i])["pickupsOnFarm"].get<int>(), 0) << "sent to a bare farm";
            }
            if (state == "sell" && stockBefore < 0) {  // the first round's; a later one may follow
                carriedToSilo = p["carried"];
                stockBefore = Stock(states[i]);
            }
            if (state == "idle" && stockBefore >= 0 && !delivered) delivered = i;
        }
        // Nobody else collects here: the tractor stays at its start.
        EXPECT_EQ(states[i]["values"]["PlayerResourceCount"], 0);
    }
    ASSERT_TRUE(delivered) << "no delivery seen";
    const std::vector<std::string> expected = {"idle", "goToFarm", "pick", "sell", "idle"};
    ASSERT_GE(round.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), round.begin()));

    // What it carried to the silo is what the silo gained, and what it picked from the field.
    const json& after = states[*delivered];
    EXPECT_GT(carriedToSilo, 0);
    EXPECT_EQ(Stock(after) - stockBefore, carriedToSilo);
    EXPECT_EQ(Picker(after, 0)["carried"], 0);
    EXPECT_EQ(after["produce"]["unloadedAtSilo"], carriedToSilo);
    EXPECT_EQ(after["produce"]["collectedByPickers"], carriedToSilo);
    EXPECT_GT(Silo(after)["stock"]["wheat"].get<int>(), 0);
    // Then it wanders off the silo again.
    bool wandered = false;
    for (size_t i = *delivered; i < states.size(); ++i)
        wandered |= Picker(states[i], 0)["state"] == "idle" &&
                    Ground(Picker(states[i], 0)["position"], Silo(after)["position"]) > 4.0;
    EXPECT_TRUE(wandered);
}

TEST_F(PickerScenarioTest, AFarmThePlayerWorksIsSkippedUntilThePlayerLeavesIt) {
    Prepare();
    // Parked inside the wheat field's fence, out of the worker's way, then off to the south.
    Drive drive;
    drive.To(4.6, 5.8, 1.4).To(34.0, 3.0, -12.0);
    const std::vector<json> states = Trace(55.0, drive.Json());
    bool skippedWithProduce = false, wentAfterLeaving = false;
    for (const json& s : states) {
        const json& farm = Wheat(s);
        const json& p = Picker(s, 0);
        const bool chosen = p["farm"] == "Farm_Wheat" && (p["state"] == "goToFarm" || p["state"] == "pick");
        if (farm["workedByPlayer"].get<bool>() && farm["pickupsOnFarm"].get<int>() > 0) {
            skippedWithProduce = true;
            EXPECT_FALSE(chosen && p["state"] == "goToFarm") << "chose a farm the player works at " << s["time"];
        }
        if (!farm["workedByPlayer"].get<bool>() && s["time"].get<double>() > 34.0) wentAfterLeaving |= chosen;
    }
    EXPECT_TRUE(skippedWithProduce) << "the player never stood on a farm with produce lying";
    EXPECT_TRUE(wentAfterLeaving);
}

TEST_F(PickerScenarioTest, TheSiloHandsItsStockOverInGrowingPortionsNeverPastTheCapacityAndItSells) {
    Prepare(false);
    Store("SiloInventory", R"({"wheat":30,"carrot":5})");
    StoreInt("PlayerMaxCapacity", 10);
    // Onto the silo, a while there, then onto the sell station.
    Drive drive;
    drive.To(4.6, 9.0, -9.5).To(12.0, 3.5, -7.5);
    const std::vector<json> states = Trace(18.0, drive.Json(), "", 0.05);
    ASSERT_FALSE(states.empty());
    std::vector<int> portions;
    int last = 0, most = 0;
    for (const json& s : states) {
        const int carried = s["values"]["PlayerResourceCount"];
        EXPECT_LE(carried, 10) << "above the capacity at " << s["time"];
        most = std::max(most, carried);
        if (carried > last && s["time"].get<double>() < 12.0) portions.push_back(carried - last);
        last = carried;
        // What left the silo is what the player holds: nothing lost on the way.
        if (s["time"].get<double>() < 12.0) {
            EXPECT_EQ(Stock(s) + carried, 35) << s["time"];
        }
    }
    EXPECT_EQ(most, 10) << "the carts were not filled";
    ASSERT_GE(portions.size(), 3u);
    EXPECT_LT(portions.front(), portions[portions.size() - 2]) << "the portions did not grow";

    // Sold at the sell station: the load is gone and paid for (wheat 2, carrot 3 a piece).
    const json& end = states.back();
    EXPECT_EQ(end["values"]["PlayerResourceCount"], 0);
    EXPECT_EQ(Stock(end), 25);
    const int wheat = 30 - Silo(end)["stock"].value("wheat", 0);
    const int carrot = 5 - Silo(end)["stock"].value("carrot", 0);
    EXPECT_EQ(wheat + carrot, 10);
    EXPECT_EQ(end["inventory"]["cash"].get<int>(), 20 + wheat * 2 + carrot * 3);
}

TEST_F(PickerScenarioTest, APickerBoughtOnTheUpgradePageDrivesOutAndIsBackAtEveryStart) {
    Prepare(false);
    Store("PlayerInventory", R"({"cash":600})");
    // Onto the upgrade station, left of the start; the page opens after its second.
    Drive drive;
    drive.To(4.6, -3.5, -7.5);
    std::vector<json> states = Trace(7.5, drive.Json(), "", 0.5);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(Picker(states.back(), 0)["state"], "inactive");
    json worker0;
    for (const json& b : states.back()["upgrades"].value("buttons", json::array()))
        if (b["name"] == "worker0") worker0 = b;
    ASSERT_TRUE(worker0.is_object()) << "the page did not open";
    ASSERT_TRUE(worker0["interactable"].get<bool>());

    // Tapped: bought, and out of its home at once.
    fs::copy(Save(), dir / "fresh", fs::copy_options::recursive);
    json timeline = json::parse(drive.Json());
    const json& r = worker0["rect"];
    const double x = r[0].get<double>() + r[2].get<double>() / 2, y = r[1].get<double>() + r[3].get<double>() / 2;
    timeline["events"].push_back({{"t", 7.6}, {"type", "down"}, {"x", x}, {"y", y}});
    timeline["events"].push_back({{"t", 7.7}, {"type", "up"}, {"x", x}, {"y", y}});
    fs::remove_all(Save());
    fs::copy(dir / "fresh", Save(), fs::copy_options::recursive);
    states = Trace(12.0, timeline.dump());
    const json& bought = states.back();
    EXPECT_EQ(bought["store"]["HasBoughtWorker_0"], 1);
    EXPECT_EQ(bought["inventory"]["cash"], 600 - 400);  // the first picker costs 400
    EXPECT_TRUE(Picker(bought, 0)["active"].get<bool>());
    EXPECT_EQ(Picker(bought, 1)["state"], "inactive");

    // A later start: out from the first frame of the level.
    states = Trace(5.0, "");
    ASSERT_FALSE(states.empty());
    EXPECT_TRUE(Picker(states.front(), 0)["active"].get<bool>());
    EXPECT_FALSE(Picker(states.front(), 1)["active"].get<bool>());
}

// Over a seeded run of the built-in player with both pickers out, every unit of produce is
// accounted for at every second: on the field, in the tractor, in a picker, in the silo.
TEST_F(PickerScenarioTest, NoProduceIsLostOrCountedTwiceOverASeededAutoplayRun) {
    Prepare(true, true);
    const std::vector<json> states = Trace(140.0, "", "--autoplay", 1.0);
    ASSERT_FALSE(states.empty());
    const int stock0 = Stock(states.front());
    for (const json& s : states) {
        const json& p = s["produce"];
        const long dropped = p["dropped"], player = p["collectedByPlayer"], pickers = p["collectedByPickers"],
                   vanished = p["vanished"], lost = p["lost"], lying = p["lying"],
                   unloaded = p["unloadedAtSilo"], handed = p["handedFromSilo"];
        EXPECT_EQ(dropped, player + pickers + vanished + lost + lying) << s["time"];
        EXPECT_EQ(Stock(s) - stock0, unloaded - handed) << s["time"];
        long onPickers = 0;
        for (const json& k : s["pickers"]) onPickers += k["carried"].get<long>();
        EXPECT_EQ(onPickers, pickers - unloaded) << s["time"];
    }
    // The run exercised every leg.
    const json& end = states.back()["produce"];
    EXPECT_GT(end["collectedByPlayer"].get<int>(), 0);
    EXPECT_GT(end["collectedByPickers"].get<int>(), 0);
    EXPECT_GT(end["handedFromSilo"].get<int>(), 0);
}

}  // namespace
