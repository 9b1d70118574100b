// Sweeps the tractor over the first farm with scripted drags, as a player would, and follows
// the farm through its whole cycle in the game's own state trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/FirstFarmSave.h"
#include "support/SerpentineTimeline.h"

namespace {

namespace fs = std::filesystem;

class FarmingCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-farm-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "sweep.json") << furrow::testing::SerpentineTimeline();
    }
    void TearDown() override { fs::remove_all(dir); }

    // A run with the sweep starts from a fresh save with the first farm paid.
    std::string Run(double seconds, bool input, const std::string& extra) {
        if (input) furrow::testing::WriteFirstFarmPaidSave(dir / "save");
        return std::string(FURROW_BINARY) + " --headless --seed 3 --seconds " +
               std::to_string(seconds) + " --save-dir " + (dir / "save").string() +
               (input ? " --input " + (dir / "sweep.json").string() : std::string()) + " " +
               extra + " >/dev/null 2>&1";
    }

    // One state per second of game time, from the level's first second on.
    std::vector<nlohmann::json> Trace(double seconds) {
        EXPECT_EQ(
            std::system(Run(seconds, true, "--trace " + (dir / "trace.jsonl").string()).c_str()),
            0);
        std::vector<nlohmann::json> states;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto state = nlohmann::json::parse(line);
            if (state["scene"] == "level1" && !state["farms"].empty())
                states.push_back(std::move(state));
        }
        return states;
    }

    nlohmann::json StateAfter(double seconds, bool input) {
        EXPECT_EQ(std::system(
                      Run(seconds, input, "--dump-state " + (dir / "state.json").string()).c_str()),
                  0);
        std::ifstream in(dir / "state.json");
        std::stringstream s;
        s << in.rdbuf();
        return nlohmann::json::parse(s.str());
    }

    fs::path dir;
};

const nlohmann::json& Wheat(const nlohmann::json& state) {
    return state["farms"][0];
}

TEST_F(FarmingCycleTest, SeedWaterHarvestRestAndStartAgain) {
    const auto states = Trace(80.0);
    ASSERT_FALSE(states.empty());
    const auto& first = Wheat(states.front());
    EXPECT_EQ(first["name"], "Farm_Wheat");
    EXPECT_TRUE(first["unlocked"].get<bool>());
    EXPECT_EQ(first["state"], "empty");
    EXPECT_EQ(first["plants"], 90);

    // The times (game seconds) at which each step was first seen, in cycle order.
    double seederOn = -1, seeded = -1, watererOn = -1, watered = -1, harvesterOn = -1, resting = -1,
           emptyAgain = -1;
    int mostPickupsOnFarm = 0, wheat = 0;
    for (const auto& state : states) {
        const auto& farm = Wheat(state);
        const double t = state["time"].get<double>();
        const std::string phase = farm["state"],
                          tool = state["player"]["tool"].is_null() ? "" : state["player"]["tool"];
        SCOPED_TRACE("at " + std::to_string(t) + " s: " + state["farms"][0].dump());
        wheat = state["inventory"]["wheat"].get<int>();
        // The carried count and the inventory move together, pickup by pickup.
        ASSERT_EQ(state["values"]["PlayerResourceCount"].get<int>(), wheat);
        if (resting < 0) {
            if (phase == "empty") {
                // Past the threshold (90 %) the farm seeds the rest at once: it never waits there.
                EXPECT_LT(farm["seeded"].get<int>(), 81);
                if (tool == "seeder" && seederOn < 0) seederOn = t;
            }
            if (phase == "seeded") {
                if (seeded < 0) {
                    EXPECT_EQ(farm["seeded"], 90);
                    seeded = t;
                }
                if (tool == "waterer" && watererOn < 0) watererOn = t;
            }
            if (phase == "watered") {
                if (watered < 0) {
                    EXPECT_EQ(farm["watered"].get<int>() + farm["cut"].get<int>(), 90);
                    watered = t;
                }
                if (tool == "harvester" && harvesterOn < 0) harvesterOn = t;
            }
        }
        mostPickupsOnFarm = std::max(mostPickupsOnFarm, farm["pickupsOnFarm"].get<int>());
        if (phase == "resting" && resting < 0) resting = t;
        if (phase == "empty" && resting >= 0 && emptyAgain < 0) {
            emptyAgain = t;
            EXPECT_EQ(farm["pickupsOnFarm"], 0);
            break;
        }
    }
    std::printf(
        "farming cycle: seeder %.0f s, seeded %.0f s, watered %.0f s, resting %.0f s, empty again "
        "%.0f s; "
        "%d wheat\n",
        seederOn, seeded, watered, resting, emptyAgain, wheat);
    EXPECT_GE(seederOn, 0);
    EXPECT_GT(seeded, seederOn);
    EXPECT_GT(watererOn, seeded - 1);
    EXPECT_GT(watered, watererOn);
    EXPECT_GT(harvesterOn, watered - 1);
    EXPECT_GT(resting, harvesterOn);
    // Its rest (18 s) has passed and every pickup it dropped is gone.
    EXPECT_GE(emptyAgain, resting + 17);
    // 90 cuts drop 18 pickups of one wheat; the tractor's collector gets (nearly) all of them.
    EXPECT_GT(mostPickupsOnFarm, 0);
    EXPECT_GE(wheat, 15);
    EXPECT_LE(wheat, 18);
    EXPECT_NE(states.back()["store"]["PlayerInventory"].get<std::string>().find(
                  "\"wheat\":" + std::to_string(wheat)),
              std::string::npos);
}

TEST_F(FarmingCycleTest, TheHarvestSurvivesARestartAndTheFarmsComeBackAsTheyWere) {
    auto first = StateAfter(55.0, true);
    ASSERT_EQ(Wheat(first)["state"], "resting");
    int wheat = first["inventory"]["wheat"].get<int>();
    ASSERT_GT(wheat, 0);
    // The same save, no --reset, no input: the carried produce and the inventory are kept.
    auto again = StateAfter(5.0, false);
    EXPECT_EQ(again["inventory"]["wheat"].get<int>(), wheat);
    EXPECT_EQ(again["values"]["PlayerResourceCount"].get<int>(), wheat);
    EXPECT_EQ(again["farms"][0]["plants"], 90);  // the free farm spawns again
    EXPECT_EQ(again["farms"][1]["plants"], 0);   // the locked one does not
    EXPECT_EQ(again["unlockers"][1]["key"], "farm_carrot");
    EXPECT_FALSE(again["unlockers"][1]["unlocked"].get<bool>());
    EXPECT_EQ(again["unlockers"][1]["price"], 40);
}

}  // namespace
