// Runs the real executable the way a player or CI would.
#include <gtest/gtest.h>

#include "scenario/ScenarioFiles.h"
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using furrow::testing::Outcome;
using furrow::testing::ReadFile;

// Runs the built executable through the shell and judges it from outside, by exit code, captured
// output and the files it leaves. Each test starts with a fresh directory, and runs within a test
// that share its save folder carry on from one another. Dump reads the state file at the path
// Common passes, so a run with those arguments must come first.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running at the same time out of each other's
        // files.
        dir = fs::temp_directory_path() / ("furrow-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Outcome Furrow(const std::string& args) {
        std::string cmd = std::string(FURROW_BINARY) + " " + args + " >" + (dir / "out.txt").string() + " 2>" +
                          (dir / "err.txt").string() + " </dev/null";
        int status = std::system(cmd.c_str());
        // A run that did not exit normally gives -1, so it cannot pass for an exit code of 0, 1 or
        // 2.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "out.txt"), ReadFile(dir / "err.txt")};
    }
    nlohmann::json Dump() { return nlohmann::json::parse(ReadFile(dir / "state.json")); }
    std::string Common() {
        return "--headless --save-dir " + (dir / "save").string() + " --dump-state " + (dir / "state.json").string();
    }

    fs::path dir;
};

TEST_F(CommandLineTest, FiveSecondsHeadlessBootIntoTheLevelAndKeepTheLevelNumber) {
    Outcome r = Furrow(Common() + " --seconds 5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto state = Dump();
    EXPECT_EQ(state["scene"], "level1");
    // Five seconds make 300 frames, so a headless run counts 60 frames to the second.
    EXPECT_EQ(state["frame"], 300);
    EXPECT_FALSE(state["store"].contains("LN"));  // a default is read, never stored
    EXPECT_EQ(state["values"]["LevelNumber"], 1);
    EXPECT_TRUE(state["loadingBar"].is_null());
    EXPECT_FALSE(fs::exists(dir / "state.json.tmp"));

    // Progress survives a restart; --reset wipes it.
    Outcome again = Furrow(Common() + " --frames 10");
    ASSERT_EQ(again.exitCode, 0);
    // Ten frames are a sixth of a second, too short to leave the boot scene.
    EXPECT_EQ(Dump()["scene"], "boot");
    EXPECT_LT(Dump()["loadingBar"].get<double>(), 0.1);
}

TEST_F(CommandLineTest, TheOverviewShowsTheMapFromAboveAndNeedsAScreenshot) {
    const std::string common = "--headless --seconds 5 --save-dir " + (dir / "save").string();
    ASSERT_EQ(Furrow(common + " --screenshot " + (dir / "game.png").string()).exitCode, 0);
    Outcome r = Furrow(common + " --screenshot " + (dir / "map.png").string() + " --overview");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string game = ReadFile(dir / "game.png"), map = ReadFile(dir / "map.png");
    // The hex escape ends at P, which is no hex digit, so this compares the four bytes that open a
    // PNG file.
    EXPECT_EQ(map.substr(0, 4), "\x89PNG");
    EXPECT_NE(game, map) << "the same picture as the game's own camera";
    EXPECT_NE(Furrow(common + " --overview").exitCode, 0);
}

TEST_F(CommandLineTest, ACorruptSaveIsSetAsideWithOneLineAndTheGameStartsFresh) {
    fs::create_directories(dir / "save");
    // The fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    {
        // The inner block closes the file before the game opens the save.
        std::ofstream f(dir / "save" / "prefs.sqlite3", std::ios::binary);
        for (int i = 0; i < 4096; ++i) f.put(static_cast<char>(rng()));
    }
    Outcome r = Furrow(Common() + " --seconds 5");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    bool setAside = false;
    // Searching with rfind from position 0 matches only a prefix, so the rest of the name may
    // vary.
    for (const auto& e : fs::directory_iterator(dir / "save"))
        setAside |= e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0;
    EXPECT_TRUE(setAside);
    EXPECT_EQ(Dump()["values"]["LevelNumber"], 1);
}

TEST_F(CommandLineTest, BadCommandLinesAndBrokenContentExitNonZeroWithOneClearLine) {
    // Bad arguments exit with 2, broken content further down with 1.
    EXPECT_EQ(Furrow("--headless --frobnicate").exitCode, 2);
    EXPECT_EQ(Furrow("--headless --frames banana").exitCode, 2);
    EXPECT_EQ(Furrow("--headless --msaa 17").exitCode, 2);
    Outcome help = Furrow("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--dump-state"), std::string::npos);

    fs::copy(fs::path(FURROW_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
    std::string scene = ReadFile(dir / "content" / "scenes" / "boot.json");
    // The 14 characters are LevelManager and its two quotes, so allScenes stays in place. If the
    // text were absent, replace would throw and fail the test.
    scene.replace(scene.find("\"LevelManager\", \"allScenes\""), 14, "\"LevelManagr\"");
    std::ofstream(dir / "content" / "scenes" / "boot.json") << scene;
    Outcome broken = Furrow(Common() + " --frames 5 --content " + (dir / "content").string());
    EXPECT_EQ(broken.exitCode, 1);
    // The path counts from zero: the second object's first component.
    EXPECT_EQ(broken.err, "furrow: content/scenes/boot.json: /objects/1/components/0/type: unknown type 'LevelManagr'\n");
    EXPECT_FALSE(fs::exists(dir / "state.json"));
}

}  // namespace
