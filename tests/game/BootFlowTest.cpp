#include <optional>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "game/core/GameResourceManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

// Saves on its way out, as the inventories do.
class SavesOnDestroy : public Component {
public:
    void OnDestroy() override { Prefs::SetString("Inventory", "{\"wheat\": 38}"); }
};

// A small test project: a boot scene and three level scenes.
class BootFlowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        level.defaultValue = 1;
        std::vector<SceneEntry> scenes;
        scenes.push_back({"boot", [this](Scene& s) {
                              s.CreateObject("Registry")->AddComponent<GameResourceManager>()->levelNumber = &level;
                              s.CreateObject("Levels")->AddComponent<LevelManager>()->allScenes = {"l1", "l2", "l3"};
                              auto* bar = s.CreateObject("Bar")->AddComponent<Image>();
                              bar->fillAmount = 0;
                              auto* loading = s.CreateObject("Loading")->AddComponent<Loading>();
                              loading->loadingBar = bar;
                              s.CreateObject("Resetter")->AddComponent<GameResetter>();
                          }});
        for (const char* name : {"l1", "l2", "l3"})
            scenes.push_back({name, [name](Scene& s) {
                                  s.CreateObject(std::string("in ") + name)->AddComponent<SavesOnDestroy>();
                                  s.CreateObject("Resetter")->AddComponent<GameResetter>();
                              }});
        world().SetBuildList(std::move(scenes));
    }
    std::string SceneName() { return world().ActiveScene()->Name(); }
    // Boots, and returns the bar's fill at the end of every frame until the level is active.
    std::vector<float> BootAndWatchBar(int maxFrames = 600) {
        world().LoadSceneNow(0);
        std::vector<float> fills;
        for (int i = 0; i < maxFrames && SceneName() == "boot"; ++i) {
            Frames(1);
            if (auto* loading = world().FindObjectOfType<Loading>()) fills.push_back(loading->loadingBar->FillAmount());
        }
        return fills;
    }
    LevelNumber level;
};

TEST_F(BootFlowTest, TheStoredLevelNumberSelectsTheLevelScene) {
    struct Case {
        std::optional<int> stored;
        const char* scene;
    };
    // Below 1 counts as 1: a damaged save must not select a negative index.
    const Case cases[] = {{std::nullopt, "l1"}, {1, "l1"}, {3, "l3"}, {4, "l1"}, {5, "l2"}, {0, "l1"}, {-4, "l1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or(999));
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetInt("LN", *c.stored);
        BootAndWatchBar();
        EXPECT_EQ(SceneName(), c.scene);
    }
    EXPECT_EQ(LevelManager::SceneIndexFor(7, 1), 0);
    EXPECT_EQ(LevelManager::SceneIndexFor(2, 0), -1);
}

TEST_F(BootFlowTest, TheBarCreepsNeverPassesProgressThenShowsFullForOneSecond) {
    std::vector<float> fills = BootAndWatchBar();
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(SceneName(), "l1");
    size_t firstFull = 0;
    while (firstFull < fills.size() && fills[firstFull] < 1.0f) ++firstFull;
    ASSERT_LT(firstFull, fills.size());
    float previous = 0;
    int creepingFrames = 0;
    for (size_t i = 0; i < firstFull; ++i) {
        EXPECT_GE(fills[i], previous);
        EXPECT_LE(fills[i], 0.9f);  // never above the engine's progress
        if (fills[i] > previous) {
            EXPECT_GE(fills[i] - previous, 0.006f - 1e-6f);
            ++creepingFrames;
        }
        previous = fills[i];
    }
    // The load is at 0.9 at once, so the bar creeps 0.006 a frame for about 150 frames.
    EXPECT_GT(creepingFrames, 140);
    EXPECT_GT(previous, 0.89f - 0.01f);
    // Full for a second of game time before the level replaces the boot scene.
    EXPECT_NEAR(static_cast<double>(fills.size() - firstFull), 60.0, 2.0);
    EXPECT_EQ(Loading::Creep(0.9f, 0.895f), -1.0f);  // within 0.01: stands still
    EXPECT_FLOAT_EQ(Loading::Creep(0.9f, 0.0f), 0.006f);
    EXPECT_FLOAT_EQ(Loading::Creep(0.5f, 0.497f), -1.0f);
}

TEST_F(BootFlowTest, ResetDeletesEveryKeyAndStartsOverFromBoot) {
    Prefs::SetInt("LN", 2);
    Prefs::SetInt("Tutorial_Sell", 1);
    Prefs::SetInt("Sound", 0);
    BootAndWatchBar();
    EXPECT_EQ(SceneName(), "l2");
    world().LoadSceneNow(0);
    world().FindObjectOfType<GameResetter>()->ResetGame();
    Frames(1);
    EXPECT_FALSE(Prefs::HasKey("Tutorial_Sell"));
    EXPECT_FALSE(Prefs::HasKey("Sound"));
    EXPECT_EQ(SceneName(), "boot");
    while (SceneName() == "boot") Frames(1);
    EXPECT_EQ(SceneName(), "l1");
}

// What the outgoing level writes while it is torn down must not survive the reset.
TEST_F(BootFlowTest, AResetFromTheLevelLeavesExactlyWhatAFirstStartHas) {
    BootAndWatchBar();  // a first start stores nothing up to here
    ASSERT_TRUE(engine->Store().Entries().empty());
    Prefs::SetInt("LN", 3);
    Prefs::SetInt("PaidPricefarm", 40);
    world().FindObjectOfType<GameResetter>()->ResetGame();
    Frames(1);
    EXPECT_EQ(SceneName(), "boot");
    EXPECT_TRUE(engine->Store().Entries().empty());
    while (SceneName() == "boot") Frames(1);
    EXPECT_EQ(SceneName(), "l1");
}

TEST_F(BootFlowTest, ABootThatCannotReachALevelFailsTheRunInsteadOfWaitingForEver) {
    struct Case {
        const char* why;
        bool registry;
        bool manager;
        std::vector<std::string> scenes;
    };
    // Loaded values outlive their registry, so the case without one comes before any has run.
    const Case cases[] = {
        {"the boot scene has no game values (no level number)", false, true, {"l1"}},
        {"the boot scene has no level manager", true, false, {}},
        {"the level manager lists no level scenes", true, true, {}},
        {"the level scene 'nowhere' is not in the build", true, true, {"nowhere"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        engine.reset();  // one engine at a time: the clock is bound to the live one
        engine = std::make_unique<Engine>();
        LoadScenes({{"boot", [&](Scene& s) {
                         if (c.registry)
                             s.CreateObject("Registry")->AddComponent<GameResourceManager>()->levelNumber = &level;
                         if (c.manager) s.CreateObject("Levels")->AddComponent<LevelManager>()->allScenes = c.scenes;
                         s.CreateObject("Loading")->AddComponent<Loading>();
                     }},
                    {"l1", [](Scene&) {}}});
        Frames(5);
        EXPECT_EQ(engine->Failure(), std::string("cannot start: ") + c.why);
        EXPECT_TRUE(engine->QuitRequested());
        EXPECT_EQ(SceneName(), "boot");
    }
}

TEST_F(BootFlowTest, NextLevelRaisesTheNumberAndLoadsItsScene) {
    BootAndWatchBar();
    world().LoadSceneNow(0);  // the level manager lives in the boot scene
    LevelManager::NextLevel();
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("LN"), 2);
    EXPECT_EQ(SceneName(), "l2");
}

}  // namespace
}  // namespace furrow
