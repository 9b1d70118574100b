// Harvests a load with scripted drags, drives onto the sell station and stays: the trace and
// the dump must show the load sold for the station's rewards.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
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

class SellingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-sell-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(double seconds, const std::string& extra) {
        const std::string command = std::string(FURROW_BINARY) + " --headless --seed 3 --seconds " +
                                    std::to_string(seconds) + " --save-dir " +
                                    (dir / "save").string() + " " + extra + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    static nlohmann::json Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return nlohmann::json::parse(s.str());
    }

    fs::path dir;
};

TEST_F(SellingTest, ALoadDrivenOntoTheStationIsSoldForItsRewards) {
    // Where the station is, from the level itself.
    furrow::testing::WriteFirstFarmPaidSave(dir / "save");
    ASSERT_EQ(Run(4.0, "--dump-state " + (dir / "start.json").string()), 0);
    const nlohmann::json start = Read(dir / "start.json");
    // The one sell station among the stations (the farm worker stations are others).
    nlohmann::json station;
    for (const nlohmann::json& s : start["stations"])
        if (s["kind"] == "sell") {
            ASSERT_TRUE(station.is_null());
            station = s;
        }
    ASSERT_FALSE(station.is_null());
    EXPECT_EQ(station["name"], "SellStation");
    EXPECT_EQ(station["kind"], "sell");
    EXPECT_EQ(station["visitors"], 0);
    EXPECT_EQ(station["purchaseCount"], 0);
    EXPECT_GT(station["radius"].get<double>(), 1.0);
    const double x = station["position"][0], z = station["position"][2];

    // Sweep until the field has been harvested, then park on the station.
    std::ofstream(dir / "sell.json") << furrow::testing::SerpentineTimeline(52.0, {{x, z}});
    furrow::testing::WriteFirstFarmPaidSave(dir / "save");
    ASSERT_EQ(Run(64.0, "--input " + (dir / "sell.json").string() + " --trace " +
                            (dir / "trace.jsonl").string() + " --dump-state " +
                            (dir / "end.json").string()),
              0);

    auto sell = [](const nlohmann::json& state) {
        for (const nlohmann::json& s : state["stations"])
            if (s["kind"] == "sell") return s;
        return nlohmann::json();
    };
    // The most wheat carried before the first sale, and the cash then.
    int carried = -1, cashBefore = -1;
    bool sold = false;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto state = nlohmann::json::parse(line);
        if (state["scene"] != "level1" || state["stations"].empty()) continue;
        if (sell(state)["purchaseCount"].get<int>() > 0) sold = true;
        if (sold) continue;
        carried = state["values"]["PlayerResourceCount"].get<int>();
        cashBefore = state["inventory"]["cash"].get<int>();
        EXPECT_EQ(state["inventory"]["wheat"].get<int>(), carried);
    }
    ASSERT_TRUE(sold);
    ASSERT_GE(carried, 15);

    const nlohmann::json end = Read(dir / "end.json");
    const int wheatLeft = end["inventory"]["wheat"].get<int>();
    EXPECT_EQ(wheatLeft, 0);
    EXPECT_EQ(end["values"]["PlayerResourceCount"].get<int>(), wheatLeft);
    // One wheat pays 2.
    EXPECT_EQ(end["inventory"]["cash"].get<int>(), cashBefore + 2 * (carried - wheatLeft));
    // Every pickup's click and every sale's heavy click comes with its sound.
    EXPECT_GE(end["feedback"]["sounds"].get<int>(), end["feedback"]["vibrations"].get<int>());
    // Still parked, served out: the count has started again.
    EXPECT_EQ(sell(end)["visitors"], 1);
    EXPECT_EQ(sell(end)["purchaseCount"], 0);
    const auto& p = end["player"]["position"];
    EXPECT_LT(std::hypot(p[0].get<double>() - x, p[2].get<double>() - z),
              station["radius"].get<double>() + 1.0);
}

}  // namespace
