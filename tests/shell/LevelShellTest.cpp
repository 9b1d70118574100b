// The level's own UI and sound, from the real content, driven by pointer input only.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/GameSession.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameEvent.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/StartPanel.h"
#include "game/vehicle/DragInput.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

class LevelShellTest : public ::testing::Test {
protected:
    void TearDown() override {
        session.reset();
        if (!saveDir.empty()) fs::remove_all(saveDir);
    }
    // Boots into the level and lets its objects run their first frame.
    void Boot(bool persistent = false) {
        GameSession::Options options;
        options.contentDir = GameSession::DefaultContentDir();
        if (persistent) {
            if (saveDir.empty()) {
                std::string tmpl = (fs::temp_directory_path() / "furrow-shell-XXXXXX").string();
                ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
                saveDir = tmpl;
            }
            options.saveDir = saveDir;
        }
        session.reset();
        session = std::make_unique<GameSession>(options);
        for (int i = 0; i < 900 && Scene()->Name() != "level1"; ++i) session->RunFrames(1);
        ASSERT_EQ(Scene()->Name(), "level1");
        session->RunFrames(2);
    }
    furrow::Scene* Scene() { return session->GetEngine().GetWorld().ActiveScene(); }
    GameObject* Find(const char* path) {
        for (GameObject* root : Scene()->RootObjects())
            if (root->Name() == "UI") return root->transform()->Find(path)->gameObject();
        return nullptr;
    }
    void Tap(const char* path) {
        GameObject* target = Find(path);
        ASSERT_NE(target, nullptr) << path;
        Vector2 at = target->GetComponent<RectTransform>()->ScreenRect().Center();
        session->Input().PointerDown(at);
        session->RunFrames(1);
        session->Input().PointerUp(at);
        session->RunFrames(1);
    }
    static bool Shows(GameObject* icon, const char* sprite) {
        return icon->GetComponent<Image>()->sprite == SpriteLibrary::Instance().Get(sprite);
    }

    std::unique_ptr<GameSession> session;
    fs::path saveDir;
};

TEST_F(LevelShellTest, TheStartTapStartsTheGameOpensTheGameplayPanelAndDrivesNothing) {
    Boot();
    World& world = session->GetEngine().GetWorld();
    DragInput* drag = world.FindObjectOfType<DragInput>();
    if (!drag) drag = GameObject::Create("Drag")->AddComponent<DragInput>();
    int drags = 0, starts = 0;
    drag->DragStarted.Add(DelegateKey::Tagged(this, 1), [&] { ++drags; });
    SimpleGameEvent<GameStartEvent>::Register(DelegateKey::Tagged(this, 2), [&] { ++starts; });
    auto* startPanel = world.FindObjectOfType<StartPanel>();
    auto* gamePlay = world.FindObjectOfType<GamePlayPanel>();
    ASSERT_TRUE(startPanel && gamePlay);
    EXPECT_TRUE(startPanel->IsActive());
    EXPECT_FALSE(gamePlay->IsActive());

    Tap("StartPanel/Content");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(drags, 0);
    EXPECT_FALSE(startPanel->content->ActiveInHierarchy());
    EXPECT_TRUE(gamePlay->IsActive());

    // The next press lands on the ground and drives; the tap played the click sound.
    session->Input().PointerDown({400, 300});
    session->RunFrames(1);
    EXPECT_EQ(drags, 1);
    session->Input().PointerUp({400, 300});
    session->RunFrames(1);
    EXPECT_EQ(starts, 1);
    AudioManager* manager = AudioManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->Sources.count(ClipType::sfx));
    EXPECT_EQ(manager->Sources[ClipType::sfx]->AllSource.front()->clip->Name(), "click");
    ASSERT_TRUE(manager->Sources.count(ClipType::music));  // the level's music runs
    EXPECT_TRUE(manager->Sources[ClipType::music]->AllSource.front()->IsPlaying());
}

TEST_F(LevelShellTest, SoundOffFromTheSettingsPanelSilencesTheGameAndSurvivesARestart) {
    Boot(true);
    EXPECT_FALSE(AudioSystem::Current()->Muted());
    Tap("Settings/Gear");
    session->RunFrames(20);  // the panel folds open
    Tap("Settings/Fold/Sound");
    EXPECT_TRUE(AudioSystem::Current()->Muted());
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);
    EXPECT_TRUE(Shows(Find("Settings/Fold/Sound"), "soundOff"));
    EXPECT_TRUE(Shows(Find("Settings/Fold/Vibrate"), "vibrateOn"));

    Boot(true);  // a new run on the same save
    EXPECT_TRUE(AudioSystem::Current()->Muted());
    EXPECT_TRUE(Shows(Find("Settings/Fold/Sound"), "soundOff"));
    Tap("Settings/Gear");
    session->RunFrames(20);
    Tap("Settings/Fold/Sound");
    EXPECT_FALSE(AudioSystem::Current()->Muted());
}

}  // namespace
}  // namespace furrow
