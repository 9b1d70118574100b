// Sweeps the tractor back and forth over the first farm with scripted drags and follows the
// farm through its whole cycle in the state dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string SweepTimeline() {
    nlohmann::json events = nlohmann::json::array();
    auto add = [&](double t, const char* type, int x, int y, double over = 0) {
        nlohmann::json e = {{"t", t}, {"type", type}, {"x", x}, {"y", y}};
        if (over > 0) e["over"] = over;
        events.push_back(e);
    };
    add(4.2, "down", 270, 380);  // the start panel
    add(4.25, "up", 270, 380);
    add(4.5, "down", 270, 300);
    add(4.5, "move", 270, 348, 0.05);  // up into the farm
    struct Leg {
        int x, y;
        double seconds;
    };
    const Leg legs[] = {{318, 300, 1.0}, {270, 348, 0.2}, {222, 300, 1.9}, {270, 348, 0.2}, {318, 300, 1.9},
                        {270, 252, 0.4}, {222, 300, 1.9}, {270, 252, 0.2}, {318, 300, 0.9}};
    double t = 5.85;
    for (int cycle = 0; cycle < 8; ++cycle)
        for (const Leg& leg : legs) {
            add(t, "move", leg.x, leg.y, 0.05);
            t += leg.seconds;
        }
    return nlohmann::json{{"events", events}}.dump();
}

class FarmingCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-farm-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "sweep.json") << SweepTimeline();
    }
    void TearDown() override { fs::remove_all(dir); }

    nlohmann::json StateAfter(double seconds) {
        std::string cmd = std::string(FURROW_BINARY) + " --headless --seed 3 --reset --seconds " +
                          std::to_string(seconds) + " --save-dir " + (dir / "save").string() + " --input " +
                          (dir / "sweep.json").string() + " --dump-state " + (dir / "state.json").string() +
                          " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(dir / "state.json");
        std::stringstream s;
        s << in.rdbuf();
        return nlohmann::json::parse(s.str());
    }
    nlohmann::json FirstFarmAfter(double seconds) { return StateAfter(seconds)["farms"][0]; }

    fs::path dir;
};

TEST_F(FarmingCycleTest, SeedWaterHarvestRestAndStartAgain) {
    auto start = FirstFarmAfter(4.0);
    EXPECT_EQ(start["name"], "Farm_Wheat");
    EXPECT_TRUE(start["unlocked"].get<bool>());
    EXPECT_EQ(start["state"], "empty");
    EXPECT_EQ(start["plants"], 90);

    // Driving in equips the seeder.
    EXPECT_EQ(StateAfter(6.2)["player"]["tool"], "seeder");

    // Past the seeding threshold the farm seeds the rest by itself.
    auto seeded = FirstFarmAfter(12.0);
    EXPECT_EQ(seeded["seeded"], 90);
    EXPECT_NE(seeded["state"], "empty");

    // Harvest drops pickups that fly into the tractor: the stored inventory and the carried
    // count rise together.
    auto harvested = StateAfter(20.0);
    EXPECT_EQ(harvested["farms"][0]["state"], "resting");
    int wheat = harvested["inventory"]["wheat"].get<int>();
    EXPECT_GT(wheat, 0);
    EXPECT_EQ(harvested["values"]["PlayerResourceCount"].get<int>(), wheat);
    EXPECT_NE(harvested["store"]["PlayerInventory"].get<std::string>().find("\"wheat\":" + std::to_string(wheat)),
              std::string::npos);

    // Once its rest time has passed and its pickups are gone it starts again.
    auto again = FirstFarmAfter(45.0);
    EXPECT_EQ(again["state"], "empty");
}

TEST_F(FarmingCycleTest, TheHarvestSurvivesARestartAndTheFarmsComeBackAsTheyWere) {
    auto first = StateAfter(20.0);
    int wheat = first["inventory"]["wheat"].get<int>();
    ASSERT_GT(wheat, 0);
    // The same save, no --reset, no input: the carried produce and the inventory are kept.
    std::string cmd = std::string(FURROW_BINARY) + " --headless --seconds 5 --save-dir " + (dir / "save").string() +
                      " --dump-state " + (dir / "state.json").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir / "state.json");
    std::stringstream s;
    s << in.rdbuf();
    auto again = nlohmann::json::parse(s.str());
    EXPECT_EQ(again["inventory"]["wheat"].get<int>(), wheat);
    EXPECT_EQ(again["values"]["PlayerResourceCount"].get<int>(), wheat);
    EXPECT_EQ(again["farms"][0]["plants"], 90);  // the free farm spawns again
    EXPECT_EQ(again["farms"][1]["plants"], 0);   // the locked one does not
    EXPECT_EQ(again["unlockers"][1]["key"], "farm_carrot");
    EXPECT_FALSE(again["unlockers"][1]["unlocked"].get<bool>());
    EXPECT_EQ(again["unlockers"][1]["price"], 40);
}

}  // namespace
