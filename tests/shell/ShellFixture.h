#pragma once
// A headless engine with the input, UI, animation and audio (null) systems, a 540 × 960
// canvas and a live events registry holding the game start.
#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/AudioSourcePool.h"
#include "game/core/EventsManagerBase.h"
#include "game/ui/DebugMenu.h"
#include "game/ui/GameUIPanelsManager.h"
#include "game/ui/Setting.h"
#include "ui/UiFixture.h"

namespace furrow::testing {

class ShellTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        audio = std::make_unique<AudioSystem>(*engine, AudioSystem::Backend::Null);
        animation = std::make_unique<AnimationSystem>(*engine);
        GameObject* events = GameObject::Create("Events");
        events->SetActive(false);  // the registry reads its event when it wakes
        events->AddComponent<GameEventsManager>()->gameStartEvent = &start;
        events->SetActive(true);
    }
    void TearDown() override {
        animation.reset();
        audio.reset();
        UiTest::TearDown();
        // Run-wide statics go back to a fresh run's values.
        GameUIPanelsManager::OnAnyPanelShow.Clear();
        GameUIPanelsManager::OnAllPanelsHide.Clear();
        Setting::isSoundOn = Setting::isVibrationOn = true;
        DebugMenu::visible = false;
        AudioSourcePool::logFreeSources = false;
    }

    // Centre of an element in window pixels.
    static Vector2 CentreOf(const GameObject* go) {
        return go->GetComponent<RectTransform>()->ScreenRect().Center();
    }

    GameStartEvent start;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<AnimationSystem> animation;
};

}  // namespace furrow::testing
