// The game's own player, run through the real executable: it plays from a fresh save through
// the pointer alone, and a seeded run is the same run every time.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-autoplay-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game headless from a fresh save in `save`; the exit code.
    int Furrow(const std::string& args, const std::string& save = "save") {
        const std::string cmd = std::string(FURROW_BINARY) + " --headless --reset --save-dir " + (dir / save).string() +
                                " " + args + " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<json> Trace(const fs::path& file) {
        std::vector<json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }

    fs::path dir;
};

TEST_F(AutoplayTest, TheBotIsAPlayerOfItsOwnSoAScriptedTimelineBesideItIsAUsageError) {
    std::ofstream(dir / "t.json") << R"({"events": []})";
    EXPECT_EQ(Furrow("--autoplay --input " + (dir / "t.json").string() + " --seconds 1"), 2);
    EXPECT_NE(ReadFile(dir / "err.txt").find("--autoplay"), std::string::npos);
}

TEST_F(AutoplayTest, FromAFreshSaveItTapsStartAndWorksTheFreeFarmThroughAWholeCycle) {
    ASSERT_EQ(Furrow("--autoplay --seed 3 --seconds 70 --trace " + (dir / "trace.jsonl").string()), 0)
        << ReadFile(dir / "err.txt");
    double tapped = -1, seeded = -1, watered = -1, resting = -1;
    int carried = 0;
    for (const json& s : Trace(dir / "trace.jsonl")) {
        if (s["player"].is_null()) continue;
        const double t = s["time"].get<double>();
        if (tapped < 0 && !s["startPanel"]["shown"].get<bool>() && s["player"]["inputConnected"].get<bool>())
            tapped = t;
        const json& wheat = s["farms"][0];
        if (seeded < 0 && wheat["state"] == "seeded") seeded = t;
        if (watered < 0 && wheat["state"] == "watered") watered = t;
        if (resting < 0 && wheat["state"] == "resting") resting = t;
        carried = s["values"]["PlayerResourceCount"].get<int>();
        ASSERT_LE(carried, s["values"]["PlayerMaxCapacity"].get<int>());
    }
    std::printf("autoplay farming: tapped %.0f s, seeded %.0f s, watered %.0f s, resting %.0f s, carrying %d\n", tapped,
                seeded, watered, resting, carried);
    EXPECT_GT(tapped, 0);
    EXPECT_LT(tapped, 6);
    EXPECT_GT(seeded, tapped);
    EXPECT_GT(watered, seeded);
    EXPECT_GT(resting, watered);
    // A player's pace: the first cycle in about a minute.
    EXPECT_LT(resting, 65);
    EXPECT_GE(carried, 15);
}

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameGameTwice) {
    const std::string args = "--autoplay --seed 11 --seconds 90 --dump-state ";
    ASSERT_EQ(Furrow(args + (dir / "a.json").string(), "a"), 0) << ReadFile(dir / "err.txt");
    ASSERT_EQ(Furrow(args + (dir / "b.json").string(), "b"), 0) << ReadFile(dir / "err.txt");
    const json a = json::parse(ReadFile(dir / "a.json")), b = json::parse(ReadFile(dir / "b.json"));
    // The dump holds no wall-clock member: all of it must match.
    EXPECT_EQ(a, b);
    EXPECT_GT(a["values"]["PlayerResourceCount"].get<int>() + a["values"]["Cash"].get<int>(), 0);
}

}  // namespace
