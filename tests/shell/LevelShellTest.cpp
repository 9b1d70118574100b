/*
 * Boots whole game sessions from the default content directory into level1 and checks the start
 * flow, the settings buttons and the thumbstick. Boot creates the session and runs frames until
 * the level is active; Find and Tap then turn an element path into a press and a release at that
 * element's centre. The session and its save directory belong to the fixture, so a second
 * persistent Boot in one test reads what the first one stored. Boot has to come before the other
 * helpers, because they all reach the scene through the session.
 */
#include <algorithm>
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
#include "game/ui/Thumbstick.h"
#include "game/vehicle/DragInput.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

class LevelShellTest : public ::testing::Test {
protected:
    // The session goes before its save directory, so nothing is still using the files when they
    // are deleted. Without a persistent Boot saveDir stays empty and nothing is removed.
    void TearDown() override {
        session.reset();
        if (!saveDir.empty()) fs::remove_all(saveDir);
    }
    // Boots into the level and lets its objects run their first frame.
    void Boot(bool persistent = false) {
        GameSession::Options options;
        options.contentDir = GameSession::DefaultContentDir();
        if (persistent) {
            // The directory is made once per test and reused by later calls, which is what makes a
            // second Boot(true) a restart on the same save.
            if (saveDir.empty()) {
                std::string tmpl = (fs::temp_directory_path() / "furrow-shell-XXXXXX").string();
                // mkdtemp writes the final name over the X characters, so it needs a writable
                // buffer, and tmpl holds the real path afterwards. A failed ASSERT returns from
                // Boot only, not from the calling test.
                ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
                saveDir = tmpl;
            }
            options.saveDir = saveDir;
        }
        // The old session must be gone before the next is constructed. With the assignment alone,
        // the new one would be built while the old one still lived, and both would share statics
        // such as AudioManager::instance.
        session.reset();
        session = std::make_unique<GameSession>(options);
        // The loop stops on the first frame in which level1 is active. The cap of 900 turns a load
        // that never finishes into a failed assertion below.
        for (int i = 0; i < 900 && Scene()->Name() != "level1"; ++i) session->RunFrames(1);
        ASSERT_EQ(Scene()->Name(), "level1");
        session->RunFrames(2);
    }
    // The return type is qualified because the method's own name hides the class inside this
    // fixture.
    furrow::Scene* Scene() { return session->GetEngine().GetWorld().ActiveScene(); }
    // Paths start below the root object named UI, so "Settings/Gear" begins at its child Settings.
    // A scene without that root gives nullptr.
    GameObject* Find(const char* path) {
        for (GameObject* root : Scene()->RootObjects())
            if (root->Name() == "UI") return root->transform()->Find(path)->gameObject();
        return nullptr;
    }
    // Press and release each get a frame of their own, so the input is seen in both states. The
    // position is read once, and an element that moves in between is still released where it was
    // pressed.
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
    // A drag input is added only if the level has none, so the drag count below has a source
    // either way.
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
    // One start with no drag shows that a press on the panel goes to the UI and does not also
    // begin to drive.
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
    // The count is still 1 after another full press and release: only the tap on the start panel
    // starts the game.
    EXPECT_EQ(starts, 1);
    AudioManager* manager = AudioManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->Sources.count(ClipType::sfx));
    // Beside the engine's loop, which starts with the level.
    const auto& effects = manager->Sources[ClipType::sfx]->AllSource;
    // The search does not depend on which source of the pool the click was given, and it tests for
    // a clip before reading its name. It looks at the clip a source carries, not at whether it
    // still plays, since further frames have run since the tap.
    EXPECT_TRUE(std::any_of(effects.begin(), effects.end(),
                            [](const auto& s) { return s->clip && s->clip->Name() == "click"; }));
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
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);
    EXPECT_TRUE(Shows(Find("Settings/Fold/Sound"), "soundOff"));
    EXPECT_TRUE(Shows(Find("Settings/Fold/Vibrate"), "vibrateOn"));

    Boot(true);  // a new run on the same save
    // Nothing has been tapped in this session yet, so the muted state can only come from the save.
    EXPECT_TRUE(AudioSystem::Current()->Muted());
    EXPECT_TRUE(Shows(Find("Settings/Fold/Sound"), "soundOff"));
    Tap("Settings/Gear");
    session->RunFrames(20);
    Tap("Settings/Fold/Sound");
    EXPECT_FALSE(AudioSystem::Current()->Muted());
}

}  // namespace
}  // namespace furrow

namespace furrow {
namespace {

// The drawn thumbstick follows the drag as the drag input sees it, fades on release, and the
// settings button hides it for good (across a restart).
TEST_F(LevelShellTest, TheThumbstickShowsTheDragFadesOnReleaseAndTheSettingHidesIt) {
    Boot(true);
    // The start panel has to be out of the way first, or the presses below would land on it and
    // not drive.
    Tap("StartPanel/Content");
    auto* stick = session->GetEngine().GetWorld().FindObjectOfType<Thumbstick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_FLOAT_EQ(stick->Alpha(), 0.0f);

    // 540 x 960: the drag radius is 48 px; 100 px to the right drags the anchor 52 px along.
    session->Input().PointerDown({300, 300});
    session->RunFrames(1);
    session->Input().PointerMove({400, 300});
    session->RunFrames(10);
    EXPECT_FLOAT_EQ(stick->Alpha(), 1.0f);
    // The knob sits under the pointer at x = 400. The ring sits at the dragged anchor: 100 - 48 =
    // 52, and 300 + 52 = 352, with y unchanged.
    EXPECT_NEAR(stick->KnobCentre().x, 400.0f, 0.5f);
    EXPECT_NEAR(stick->RingCentre().x, 352.0f, 0.5f);
    EXPECT_NEAR(stick->RingCentre().y, 300.0f, 0.5f);

    session->Input().PointerUp({400, 300});
    session->RunFrames(6);  // a tenth of a second into the fade
    // Both bounds are strict, so a stick that vanishes at once fails as surely as one that does
    // not fade. The 30 frames that follow let the fade run out.
    EXPECT_GT(stick->Alpha(), 0.0f);
    EXPECT_LT(stick->Alpha(), 1.0f);
    session->RunFrames(30);
    EXPECT_FLOAT_EQ(stick->Alpha(), 0.0f);

    Tap("Settings/Gear");
    session->RunFrames(40);  // the settings fold out
    Tap("Settings/Fold/Stick");
    EXPECT_FALSE(stick->IsVisibleSetting());
    Tap("Settings/Gear");
    session->RunFrames(40);
    session->Input().PointerDown({300, 300});
    session->RunFrames(1);
    session->Input().PointerMove({360, 300});
    session->RunFrames(10);
    // The 60 px drag is longer than the 48 px radius and lasts as many frames as the one that gave
    // full alpha above, so only the setting can keep it at 0.
    EXPECT_FLOAT_EQ(stick->Alpha(), 0.0f);
    session->Input().PointerUp({360, 300});
    session->RunFrames(1);

    Boot(true);
    // The earlier pointer belonged to the destroyed session, so the stick is looked up again.
    stick = session->GetEngine().GetWorld().FindObjectOfType<Thumbstick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_FALSE(stick->IsVisibleSetting());
}

}  // namespace
}  // namespace furrow
