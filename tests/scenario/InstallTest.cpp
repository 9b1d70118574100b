// `cmake --install`: the installed game runs from anywhere on the content installed beside it,
// never on the source tree it was built from.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "scenario/ScenarioFiles.h"

namespace {

namespace fs = std::filesystem;
using furrow::testing::ReadFile;

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-install-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& cmd) {
        const int status = std::system(
            (cmd + " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string()).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The game, started from a folder of its own, for three game seconds past the boot.
    int Play(const fs::path& binary, const std::string& args = "") {
        return Run("cd " + (dir / "elsewhere").string() + " && " + binary.string() +
                   " --headless --seconds 5 --reset --save-dir save --dump-state state.json " +
                   args);
    }
    std::string Scene() {
        const auto state =
            nlohmann::json::parse(ReadFile(dir / "elsewhere" / "state.json"), nullptr, false);
        return state.is_object() ? state.value("scene", std::string()) : std::string();
    }

    fs::path dir;
};

TEST_F(InstallTest,
       TheInstalledGameFindsItsContentInItsShareFolderOrNextToItselfAndContentStillOverrides) {
    const fs::path prefix = dir / "prefix";
    ASSERT_EQ(Run(std::string(FURROW_CMAKE) + " --install " + FURROW_BUILD_TREE + " --prefix " +
                  prefix.string()),
              0)
        << ReadFile(dir / "err.txt");
    const fs::path game = prefix / "bin" / "furrow";
    ASSERT_TRUE(fs::exists(game));
    ASSERT_TRUE(fs::is_directory(prefix / "share" / "furrow" / "content" / "scenes"));

    ASSERT_EQ(Play(game), 0) << ReadFile(dir / "err.txt");
    EXPECT_EQ(Scene(), "level1");

    // Without its share folder it stops with a line naming where it looked: no fallback to the
    // source tree, which is still there.
    fs::rename(prefix / "share" / "furrow" / "content", dir / "content");
    EXPECT_EQ(Play(game), 1);
    EXPECT_NE(ReadFile(dir / "err.txt").find((prefix / "share" / "furrow" / "content").string()),
              std::string::npos)
        << ReadFile(dir / "err.txt");
    // --content names it ...
    ASSERT_EQ(Play(game, "--content " + (dir / "content").string()), 0)
        << ReadFile(dir / "err.txt");
    EXPECT_EQ(Scene(), "level1");
    // ... and a content folder next to the game is found first.
    fs::rename(dir / "content", prefix / "bin" / "content");
    ASSERT_EQ(Play(game), 0) << ReadFile(dir / "err.txt");
    EXPECT_EQ(Scene(), "level1");
}

}  // namespace
