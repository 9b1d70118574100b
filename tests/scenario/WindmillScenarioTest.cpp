// Drives the tractor onto the windmill's pad beside the start with wheat in its carts: the wheat
// goes over in portions, what was paid is kept across starts, and the price reached shows the
// windmill at once on the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "support/DriveTimeline.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays three runs of the game binary against one save directory, so each run starts from what the
// one before stored. Carry changes the wheat between runs, and Run hands back the windmill's trace
// and the final dump.
class WindmillScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-windmill-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
        // Written once and replayed by both driving runs. The temporary stream closes at the end
        // of the statement, so the file is complete before the game reads it.
        std::ofstream(dir / "drive.json") << furrow::testing::DriveTimeline({{-7.0, -12.0}}).timeline;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Sets the inventory and the resource count together, since the wheat total is stored in both.
    // The amount already paid has its own key and is left alone by a second call.
    void Carry(int wheat) const {
        auto store = furrow::KeyValueStore::Open(dir / "save");
        store->SetString("PlayerInventory", R"({"cash":0,"wheat":)" + std::to_string(wheat) + "}");
        store->SetInt("PlayerResourceCount", wheat);
        ASSERT_TRUE(store->Flush());
    }
    // The windmill's entry of every traced state in the level, and the last dump.
    std::vector<json> Run(double seconds, bool drive, json& last) const {
        // The input file is passed only when drive is set; otherwise the same command starts the
        // game without scripted input.
        const std::string command = std::string(FURROW_BINARY) + " --headless --seed 3 --seconds " +
                                    std::to_string(seconds) + " --save-dir " + (dir / "save").string() +
                                    (drive ? " --input " + (dir / "drive.json").string() : "") +
                                    " --trace-every 0.25 --trace " + (dir / "trace.jsonl").string() +
                                    " --dump-state " + (dir / "dump.json").string() + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::vector<json> windmill;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            const json state = json::parse(line);
            for (const json& u : state["unlockables"])
                if (u["id"] == "windmill") windmill.push_back(u);
        }
        std::ifstream dump(dir / "dump.json");
        last = json::parse(dump);
        return windmill;
    }

    fs::path dir;
};

TEST_F(WindmillScenarioTest, WheatPaysInPortionsKeepsWhatWasPaidAndTheWindmillStaysBuilt) {
    Carry(14);
    json last;
    std::vector<json> trace = Run(9, true, last);
    ASSERT_FALSE(trace.empty());
    int steps = 0;
    // Compares neighbouring samples: the paid amount may never fall, and each rise counts as one
    // step. A single lump payment would give only one rise.
    for (size_t i = 1; i < trace.size(); ++i) {
        const int paid = trace[i]["paid"], before = trace[i - 1]["paid"];
        EXPECT_GE(paid, before);
        if (paid > before) ++steps;
    }
    EXPECT_GE(steps, 2) << "paid a portion at a time, not all at once";
    EXPECT_EQ(last["unlockables"][0]["paid"], 14);
    EXPECT_EQ(last["unlockables"][0]["price"], 30);
    EXPECT_EQ(last["unlockables"][0]["unlocked"], false);
    EXPECT_EQ(last["inventory"]["wheat"], 0);
    EXPECT_EQ(last["values"]["PlayerResourceCount"], 0);
    EXPECT_EQ(last["store"]["unlockable_windmill"], 14);

    // The first run left 14 of 30 paid, so 16 are still due: of these 20 wheat, 16 are taken and 4
    // stay in the carts.
    Carry(20);
    Run(10, true, last);
    EXPECT_EQ(last["unlockables"][0]["paid"], 30);
    EXPECT_EQ(last["unlockables"][0]["unlocked"], true);
    EXPECT_EQ(last["inventory"]["wheat"], 4) << "never more than the price still needs";
    EXPECT_EQ(last["values"]["PlayerResourceCount"], 4);
    const json& holder = last["resourceHolders"][0];
    EXPECT_EQ(holder["id"], "Vehicle");
    EXPECT_EQ(holder["packs"], json::parse(R"([{"id":"wheat","count":4}])"));

    // No driving and no new wheat: the first traced sample must already read unlocked, so the
    // state can only come from the save.
    trace = Run(5, false, last);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front()["unlocked"], true);
    EXPECT_EQ(last["unlockables"][0]["paid"], 30);
}

}  // namespace
