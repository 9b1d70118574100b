// The level's effects on the real level: the carrot spot's pad glows only while the carried
// cash covers its price, signs face the camera and decorations are watched for distance.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "scenario/ScenarioFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class EffectsScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-effects-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    json RunWithCash(int cash) {
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        {
            auto store = furrow::KeyValueStore::Open(dir / "save");
            store->SetString("PlayerInventory", R"({"cash":)" + std::to_string(cash) + "}");
            EXPECT_TRUE(store->Flush());
        }
        const std::string command = std::string(FURROW_BINARY) +
                                    " --headless --seed 3 --seconds 8 --save-dir " +
                                    (dir / "save").string() + " --dump-state " +
                                    (dir / "dump.json").string() + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return json::parse(furrow::testing::ReadFile(dir / "dump.json"));
    }
    static json Pad(const json& dump, const std::string& name) {
        for (const json& p : dump["effects"]["glowPads"])
            if (p["name"] == name) return p;
        return nullptr;
    }

    fs::path dir;
};

TEST_F(EffectsScenarioTest, TheCarrotPadGlowsOnlyWhenTheCashCoversItsPrice) {
    struct Case {
        int cash;
        bool glows;
    };
    for (const Case c : {Case{30, false}, Case{200, true}}) {
        const json dump = RunWithCash(c.cash);
        const json carrot = Pad(dump, "Unlock_Farm_Carrot");
        ASSERT_FALSE(carrot.is_null()) << dump["effects"].dump();
        EXPECT_EQ(carrot["affordable"], c.glows) << c.cash;
        EXPECT_EQ(carrot["sweeps"].get<int>() > 0, c.glows) << c.cash;
        const json corn = Pad(dump, "Unlock_Farm_Corn");
        ASSERT_FALSE(corn.is_null());
        EXPECT_EQ(corn["sweeps"], 0) << "a dormant spot is not for sale";
        // Worker stations open from level 2: none is for sale at the start.
        for (const json& p : dump["effects"]["glowPads"]) {
            if (p["name"].get<std::string>().starts_with("WorkerStation")) {
                EXPECT_EQ(p["sweeps"], 0) << p["name"];
            }
        }
        EXPECT_GT(dump["effects"]["facers"].get<int>(), 0);
        EXPECT_GT(dump["effects"]["decorations"].get<int>(), 0);
        // Round the start the near decorations are drawn and the far edge of the map is not.
        EXPECT_GT(dump["effects"]["decorationsShown"].get<int>(), 0);
        EXPECT_LT(dump["effects"]["decorationsShown"].get<int>(), dump["effects"]["decorations"].get<int>());
    }
}

}  // namespace
