/*
 * Checks the game-wide start event, the scriptable values and events, and the listener component
 * that connects an event to an object. The start event is reached through static calls that depend
 * on the registry of the loaded scene, so tests using it call Boot first. The event object itself
 * belongs to the fixture and outlives every registry that points to it.
 */
#include "game/core/EventsManagerBase.h"
#include "game/core/ScriptableEvent.h"
#include "game/core/ScriptableValue.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

class GameEventsTest : public testing::EngineTest {
protected:
    // The build function runs again on each load of scene 0, so a reload makes a new registry
    // around the same `start` object.
    void Boot() {
        LoadScenes({{"s", [this](Scene& s) {
                         s.CreateObject("Events")->AddComponent<GameEventsManager>()->gameStartEvent = &start;
                     }}});
    }
    GameStartEvent start;
};

TEST_F(GameEventsTest, GameStartRaisesOnceUntilTheRegistryIsReplaced) {
    Boot();
    int heard = 0;
    SimpleGameEvent<GameStartEvent>::Register(DelegateKey::Tagged(this, 1), [&] { ++heard; });
    // The second call changes nothing: the event is already active, and `heard` stays at 1.
    SimpleGameEvent<GameStartEvent>::Invoke();
    SimpleGameEvent<GameStartEvent>::Invoke();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(SimpleGameEvent<GameStartEvent>::IsActive());

    int late = 0;  // a listener added after the raise hears nothing of it
    SimpleGameEvent<GameStartEvent>::Register(DelegateKey::Tagged(this, 2), [&] { ++late; });
    EXPECT_EQ(late, 0);

    world().LoadScene(0);  // a new scene: a new registry clears the event
    Frames(1);
    SimpleGameEvent<GameStartEvent>::Register(DelegateKey::Tagged(this, 3), [&] { ++heard; });
    SimpleGameEvent<GameStartEvent>::Invoke();
    // One from the first raise and one from the listener just added. A total of 3 would mean that
    // the first listener had survived the reload.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(late, 0);
    // Lookup goes by exact class, so asking for the base class finds nothing.
    EXPECT_EQ(GameEventsManager::FindEventByType(typeid(GameEventBase)), nullptr);
    EXPECT_EQ(GameEventsManager::FindEventByType(typeid(GameStartEvent)), &start);
}

TEST_F(GameEventsTest, ScriptableValuesRaiseOnEverySetAndEventsRefuseNone) {
    ScriptableInt value;
    std::vector<int> heard;
    value.ValueChanged.Add(DelegateKey::Tagged(this, 1), [&](int v) { heard.push_back(v); });
    value.SetValue(4);
    value.SetValue(4);
    EXPECT_EQ(heard, (std::vector<int>{4, 4}));

    ScriptableEvent* none = nullptr;
    ScriptableEvent::Listener listener{DelegateKey::Tagged(this, 2), [] {}};
    try {
        (void)(none + listener);
        // Reached only if the addition does not throw.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ScriptableEvent is null!");
    }
}

TEST_F(GameEventsTest, ScriptableEventListenerFollowsItsEnabledState) {
    Boot();
    ScriptableEvent event;
    GameObject* go = GameObject::Create("Screen");
    // Kept inactive while it is put together, so that Event and the callback are in place before
    // activation enables the listener.
    go->SetActive(false);
    auto* listener = go->AddComponent<ScriptableEventListener>();
    listener->Event = &event;
    int raised = 0;
    listener->Listener.AddListener(DelegateKey::Tagged(this, 1), [&] { ++raised; });
    go->SetActive(true);
    event.Invoke();
    listener->SetEnabled(false);
    // Not counted, since the listener is disabled: `raised` stays at 1.
    event.Invoke();
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace furrow
