// Drives the real level headless with scripted drags, as a player would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class DrivingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-drive-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game with a timeline and returns the state dump.
    nlohmann::json Play(const std::string& timeline, double seconds) {
        std::ofstream(dir / "input.json") << timeline;
        std::string cmd = std::string(FURROW_BINARY) + " --headless --seed 1 --seconds " + std::to_string(seconds) +
                          " --save-dir " + (dir / "save").string() + " --input " + (dir / "input.json").string() +
                          " --dump-state " + (dir / "state.json").string() + " --trace " +
                          (dir / "trace.jsonl").string() + " --trace-every 0.05 >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(dir / "state.json");
        std::stringstream s;
        s << in.rdbuf();
        return nlohmann::json::parse(s.str());
    }

    fs::path dir;
};

// The level is active from about 3.6 s: a tap on the start panel starts play, then the drags.
TEST_F(DrivingTest, DraggingUpDrivesForwardAtFullSpeedAndReleasingStops) {
    auto driving = Play(R"({"events": [{"t": 4.2, "type": "down", "x": 270, "y": 380}, {"t": 4.25, "type": "up", "x": 270, "y": 380},
                                        {"t": 4.5, "type": "down", "x": 270, "y": 300},
                                        {"t": 4.5, "type": "move", "x": 270, "y": 360, "over": 0.2}]})",
                        5.3);  // before it reaches the first farm, where working it halves the speed
    const auto& p = driving["player"];
    EXPECT_TRUE(p["inputConnected"].get<bool>());
    EXPECT_NEAR(p["velocity"][2].get<double>(), 7.5, 0.15);
    EXPECT_NEAR(p["velocity"][0].get<double>(), 0.0, 0.05);
    EXPECT_NEAR(p["forward"][2].get<double>(), 1.0, 1e-3);
    // On the flat ground it rides level: no bob up or down along the way.
    double low = 1e9, high = -1e9;
    std::ifstream trace(dir / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        const auto state = nlohmann::json::parse(line);
        if (state["time"].get<double>() < 4.6 || state["player"].is_null()) continue;
        const double y = state["player"]["position"][1].get<double>();
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_LT(high - low, 0.02);

    auto stopped = Play(R"({"events": [{"t": 4.2, "type": "down", "x": 270, "y": 380}, {"t": 4.25, "type": "up", "x": 270, "y": 380},
                                        {"t": 4.5, "type": "down", "x": 270, "y": 300},
                                        {"t": 4.5, "type": "move", "x": 270, "y": 360, "over": 0.2},
                                        {"t": 5.5, "type": "up", "x": 270, "y": 360}]})",
                        5.55);
    // What is left is the swinging body's pull on its joint, a few centimetres a second.
    EXPECT_NEAR(stopped["player"]["velocity"][2].get<double>(), 0.0, 0.05);
}

TEST_F(DrivingTest, TheVehicleStaysOnTheGroundAtItsEdge) {
    // Twelve seconds straight up would cross the 80-unit field; the ground search keeps it on.
    auto state = Play(R"({"events": [{"t": 4.2, "type": "down", "x": 270, "y": 380}, {"t": 4.25, "type": "up", "x": 270, "y": 380},
                                        {"t": 4.5, "type": "down", "x": 270, "y": 300},
                                      {"t": 4.5, "type": "move", "x": 275, "y": 360, "over": 0.2}]})",
                      17.0);
    const auto& pos = state["player"]["position"];
    EXPECT_LT(pos[2].get<double>(), 40.0);
    EXPECT_GT(pos[2].get<double>(), 30.0);
    EXPECT_NEAR(pos[1].get<double>(), 0.0, 0.2);  // still on the ground, not fallen off
}

TEST_F(DrivingTest, ADragTowardsTheWorldsEdgeStopsAtTheHedgeThere) {
    // The hedges stand at x = -37 and 37 and z = -28 and 38, a metre thick; the ground runs on
    // to 40, so a stop short of the hedge line is the hedge's doing. Eastwards the sell
    // station's crates and the fence beside the first farm are in the way, so that drag goes
    // south first.
    struct Case {
        const char* where;
        int firstDx, firstDy;  // a first drag for the first second, then the finger is lifted
        int dx, dy;
        int axis;
        double edge;
    };
    const Case cases[] = {{"west", 0, 0, -60, 0, 0, -37},
                          {"east", 0, -60, 60, 0, 0, 37},
                          {"south", 0, 0, 0, -60, 2, -28},
                          {"north", 0, 0, 5, 60, 2, 38}};
    for (const Case& c : cases) {
        std::string events = R"({"t": 4.2, "type": "down", "x": 270, "y": 380}, {"t": 4.25, "type": "up", "x": 270, "y": 380})";
        double t = 4.5;
        auto drag = [&](int dx, int dy) {
            events += R"(, {"t": )" + std::to_string(t) + R"(, "type": "down", "x": 270, "y": 300}, {"t": )" +
                      std::to_string(t) + R"(, "type": "move", "x": )" + std::to_string(270 + dx) + R"(, "y": )" +
                      std::to_string(300 + dy) + R"(, "over": 0.2})";
        };
        if (c.firstDx || c.firstDy) {
            drag(c.firstDx, c.firstDy);
            t += 1.2;
            events += R"(, {"t": )" + std::to_string(t) + R"(, "type": "up", "x": 270, "y": 300})";
            t += 0.5;
        }
        drag(c.dx, c.dy);
        const auto state = Play(R"({"events": [)" + events + "]}", 20.0);
        const double at = state["player"]["position"][c.axis].get<double>();
        const double inside = c.edge > 0 ? c.edge - at : at - c.edge;
        EXPECT_GT(inside, 0.5) << c.where << ": through the hedge, at " << at;
        EXPECT_LT(inside, 2.5) << c.where << ": stopped short of the edge, at " << at;
        EXPECT_NEAR(state["player"]["position"][1].get<double>(), 0.0, 0.2) << c.where;
    }
}

}  // namespace
