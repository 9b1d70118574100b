// The real game harvesting the first farm with a player's serpentine: the state dump's train
// grows with the wheat the tractor carries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/FirstFarmSave.h"
#include "support/SerpentineTimeline.h"

namespace {

namespace fs = std::filesystem;

// Plays 55 seconds of the game headless from a prepared save and scripted input, then checks the
// trace it wrote. Save and timeline must be on disk before the command runs, and the trace is read
// after it exits. Each level1 state is checked against its own wheat and the cart count before it.
TEST(CartTrainScenarioTest, TheTrainGrowsAsTheTractorHarvests) {
    const fs::path dir = fs::temp_directory_path() / ("furrow-carts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the game finds the whole file.
    std::ofstream(dir / "sweep.json") << furrow::testing::SerpentineTimeline();
    furrow::testing::WriteFirstFarmPaidSave(dir / "save");
    const std::string command =
        std::string(FURROW_BINARY) + " --headless --seed 3 --seconds 55 --save-dir " +
        (dir / "save").string() + " --input " + (dir / "sweep.json").string() + " --trace " +
        (dir / "trace.jsonl").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    int lines = 0, most = 0, last = 0;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto state = nlohmann::json::parse(line);
        if (state["scene"] != "level1") continue;
        ++lines;
        const int carts = state["carts"].get<int>();
        // No wheat entry counts as zero; 11 wheat gives 2 carts, and 30 gives 7, cut to 6.
        const int wheat = state["inventory"].value("wheat", 0);
        // One cart for every four carried, at most six.
        EXPECT_EQ(carts, std::min(wheat / 4, 6)) << "at " << state["time"];
        EXPECT_GE(carts, last) << "nothing is sold here, so the train only grows";
        last = carts;
        most = std::max(most, carts);
    }
    // With few or no level1 states, the loop's checks would pass without testing much.
    EXPECT_GT(lines, 40);
    EXPECT_GE(most, 4) << "a harvest of the first farm fills four carts";
    fs::remove_all(dir);
}

}  // namespace
