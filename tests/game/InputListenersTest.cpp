/*
 * Checks components that turn engine events into listener calls: key presses, animation events,
 * and the awake and start steps. Each test attaches a callback that counts or records, triggers
 * the source, and compares the result.
 */
#include "engine/input/Input.h"
#include "game/core/AnimationEventListener.h"
#include "game/core/AwakeListener.h"
#include "game/core/KeyCodeListener.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

class InputListenersTest : public testing::EngineTest {};

TEST_F(InputListenersTest, KeyCodeListenerRaisesOncePerPressNotWhileHeld) {
    // Local to the test, so it has to be removed from the engine at the end, before it goes out of
    // scope.
    InputSystem input;
    engine->AddSystem(&input);
    auto* listener = GameObject::Create("Keys")->AddComponent<KeyCodeListener>();
    listener->keyCode = KeyCode::N;
    int raised = 0;
    listener->onKeyDown.AddListener(DelegateKey::Tagged(this, 1), [&] { ++raised; });
    Frames(1);
    input.KeyDown(KeyCode::N);
    // Held for five frames, which still counts as one press. The press of B adds nothing, and the
    // second press of N brings the total to 2.
    Frames(5);
    input.KeyDown(KeyCode::B);
    input.KeyUp(KeyCode::N);
    Frames(1);
    input.KeyDown(KeyCode::N);
    Frames(1);
    EXPECT_EQ(raised, 2);
    engine->RemoveSystem(&input);
}

TEST_F(InputListenersTest, AnimationListListenerRaisesOnlyIndicesInsideItsList) {
    auto* listener = GameObject::Create("Anim")->AddComponent<AnimationEventListListener>();
    listener->Listeners.resize(2);
    std::vector<int> raised;
    for (int i = 0; i < 2; ++i)
        listener->Listeners[static_cast<size_t>(i)].AddListener(DelegateKey::Tagged(this, static_cast<uintptr_t>(i)),
                                                                [&raised, i] { raised.push_back(i); });
    // The list has two entries, so -1 and 2 are the nearest indices outside it.
    for (int state : {-1, 0, 1, 2}) listener->OnAnimationEventInvoked(state);
    EXPECT_EQ(raised, (std::vector<int>{0, 1}));
}

TEST_F(InputListenersTest, AwakeAndStartListenersRaiseAtTheirSteps) {
    GameObject* go = GameObject::Create("L");
    // Inactive, so that the awake step waits until the callbacks are attached. Activation then
    // raises awake at once, and start follows in the next frame.
    go->SetActive(false);
    auto* awake = go->AddComponent<AwakeListener>();
    auto* start = go->AddComponent<StartListener>();
    std::vector<std::string> log;
    awake->awake.AddListener(DelegateKey::Tagged(this, 1), [&] { log.push_back("awake"); });
    start->start.AddListener(DelegateKey::Tagged(this, 2), [&] { log.push_back("start"); });
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"awake"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "start"}));
}

}  // namespace
}  // namespace furrow
