// The built-in player from a fresh save, going where the tutorial's pointer shows: the trace's
// tutorial member walks the first steps in order, each stored as done as the next begins.
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenario/ScenarioFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(TutorialScenarioTest, FromAFreshSaveThePointerLeadsFromTheFirstPadToSellingAndEachStepIsStored) {
    const fs::path dir = fs::temp_directory_path() / ("furrow-tutorial-scenario-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command = std::string(FURROW_BINARY) + " --headless --reset --autoplay --seed 1 --seconds 75" +
                                " --save-dir " + (dir / "save").string() + " --trace-every 0.25 --trace " +
                                (dir / "trace.jsonl").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::vector<std::string> expected = {"UnlockFirstFarm", "SeedFirstFarm", "WaterFirstFarm",
                                               "HarvestFirstFarm", "SellResources", "Upgrade"};
    std::vector<std::string> seen;
    std::vector<double> endedAt;
    std::vector<double> seedingTargets;  // the z of each patch the seeding pointer showed
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        const json state = json::parse(line);
        const json& t = state["tutorial"];
        if (!t["step"].is_string()) continue;
        const std::string step = t["step"];
        if (seen.empty() || seen.back() != step) {
            if (!seen.empty()) {
                endedAt.push_back(state["time"].get<double>());
                // The step before is stored as done by the time the next one runs.
                EXPECT_EQ(state["store"].value("Tutorial_" + seen.back(), -1), 0) << seen.back();
            }
            EXPECT_EQ(state["store"].value("Tutorial_" + step, 1), 1) << step << " starts not done";
            seen.push_back(step);
        }
        // Every step up to selling shows its pointer at once; the upgrade waits for the cash.
        if (step != "Upgrade") {
            EXPECT_TRUE(t["target"].is_array()) << step << " at " << state["time"];
        } else if (state["inventory"].value("cash", 0) < 100) {
            EXPECT_TRUE(t["target"].is_null()) << "at " << state["time"];
        }
        if (step == "SeedFirstFarm" && t["target"].is_array() &&
            (seedingTargets.empty() || seedingTargets.back() != t["target"][2].get<double>()))
            seedingTargets.push_back(t["target"][2].get<double>());
        EXPECT_FALSE(t["finished"].get<bool>());
    }
    // Through selling and the first upgrade at least; a quick run may go on to the next step.
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), seen.begin())) << ::testing::PrintToString(seen);
    // Patch by patch, from the near end of the field to the far one.
    ASSERT_EQ(seedingTargets.size(), 3u);
    EXPECT_LT(seedingTargets[0], seedingTargets[1]);
    EXPECT_LT(seedingTargets[1], seedingTargets[2]);
    std::printf("tutorial steps ended at (game s):");
    for (size_t i = 0; i < endedAt.size(); ++i) std::printf(" %s %.1f", seen[i].c_str(), endedAt[i]);
    std::printf("\n");
    fs::remove_all(dir);
}

}  // namespace
