// Drives onto the upgrade station with scripted drags, taps the capacity button and closes the
// page, finding both buttons where the state dump says they are; a save with cash and the
// station's level is prepared beforehand.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class UpgradeScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-upgrade-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Level 2 (the carrot field bought), 300 cash, nothing carried.
        auto store = furrow::KeyValueStore::Open(dir / "save");
        store->SetInt("LN", 2);
        store->SetInt("farm_carrot", 1);
        store->SetInt("PaidPricefarm_carrot", 40);
        store->SetString("PlayerInventory", R"({"cash":300})");
        store->Flush();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each run on a fresh copy of the prepared save.
    json Play(const std::string& events, double seconds) {
        fs::remove_all(dir / "run");
        fs::copy(dir / "save", dir / "run", fs::copy_options::recursive);
        std::ofstream(dir / "input.json") << R"({"events": [)" << kDrive << events << "]}";
        const std::string command = std::string(FURROW_BINARY) + " --headless --seed 5 --seconds " +
                                    std::to_string(seconds) + " --save-dir " +
                                    (dir / "run").string() + " --input " +
                                    (dir / "input.json").string() + " --dump-state " +
                                    (dir / "state.json").string() + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(dir / "state.json");
        std::stringstream s;
        s << in.rdbuf();
        return json::parse(s.str());
    }
    static json Find(const json& list, const std::string& key, const std::string& value) {
        for (const json& e : list)
            if (e[key] == value) return e;
        return nullptr;
    }
    // A tap at the middle of a dumped button, at time t.
    static std::string TapOn(const json& button, double t) {
        const json& r = button["rect"];
        const double x = r[0].get<double>() + r[2].get<double>() / 2,
                     y = r[1].get<double>() + r[3].get<double>() / 2;
        std::ostringstream o;
        o << R"(, {"t": )" << t << R"(, "type": "down", "x": )" << x << R"(, "y": )" << y << "}"
          << R"(, {"t": )" << t + 0.1 << R"(, "type": "up", "x": )" << x << R"(, "y": )" << y
          << "}";
        return o.str();
    }

    // The start tap, then left and a little down from the start onto the station; the finger
    // lifts on it.
    static constexpr const char* kDrive =
        R"({"t": 4.2, "type": "down", "x": 270, "y": 380}, {"t": 4.25, "type": "up", "x": 270, "y": 380},
           {"t": 4.6, "type": "down", "x": 270, "y": 300},
           {"t": 4.6, "type": "move", "x": 222, "y": 280, "over": 0.2},
           {"t": 5.05, "type": "up", "x": 222, "y": 280})";
    fs::path dir;
};

TEST_F(UpgradeScenarioTest, DrivingOntoTheStationOpensThePageWhereACapacityTapBuysAndCloseCloses) {
    const json opened = Play("", 7.0);
    const json station = Find(opened["stations"], "kind", "upgrade");
    ASSERT_TRUE(station.is_object());
    EXPECT_TRUE(station["shown"].get<bool>());
    EXPECT_EQ(station["visitors"], 1);
    const json& p = opened["player"]["position"];
    EXPECT_LT(std::hypot(p[0].get<double>() - station["position"][0].get<double>(),
                         p[2].get<double>() - station["position"][2].get<double>()),
              station["radius"].get<double>());
    ASSERT_TRUE(opened["upgrades"]["pageOpen"].get<bool>());
    const json capacity = Find(opened["upgrades"]["buttons"], "name", "capacity");
    ASSERT_TRUE(capacity.is_object());
    EXPECT_TRUE(capacity["interactable"].get<bool>());
    EXPECT_EQ(capacity["label"], "30");
    EXPECT_FALSE(Find(opened["upgrades"]["buttons"], "name", "speed")["interactable"].get<bool>());

    const json bought = Play(TapOn(capacity, 7.0), 7.5);
    EXPECT_EQ(bought["upgrades"]["capacityIndex"], 2);
    EXPECT_EQ(bought["values"]["PlayerMaxCapacity"], 40);
    EXPECT_EQ(bought["inventory"]["cash"], 270);
    EXPECT_EQ(bought["store"]["IsFirstUpgradeDone"], 1);
    const json close = Find(bought["upgrades"]["buttons"], "name", "close");
    ASSERT_TRUE(close.is_object());
    EXPECT_TRUE(Find(bought["upgrades"]["buttons"], "name", "speed")["interactable"].get<bool>());

    const json closed = Play(TapOn(capacity, 7.0) + TapOn(close, 7.6), 8.2);
    EXPECT_FALSE(closed["upgrades"]["pageOpen"].get<bool>());
    EXPECT_FALSE(closed["upgrades"].contains("buttons"));
    EXPECT_EQ(closed["upgrades"]["capacityIndex"], 2);
    EXPECT_EQ(closed["store"]["CapacityUpgradeInndex"], 2);
    EXPECT_EQ(closed["store"]["PlayerMaxCapacity"], 40);
    // The taps on the page drove nothing: the vehicle is still where it stopped.
    const json& q = closed["player"]["position"];
    EXPECT_NEAR(q[0].get<double>(), p[0].get<double>(), 0.05);
    EXPECT_NEAR(q[2].get<double>(), p[2].get<double>(), 0.05);
}

}  // namespace
