/*
 * Moves a visitor through a trigger zone and checks which events the listener components raise, in
 * what order and with which collider. Each event appends one letter to a shared log, so a single
 * string comparison covers order, count and argument together. The last test does the same for
 * enabling and disabling, without physics.
 */
#include <string>

#include "game/core/OnDisableListener.h"
#include "game/core/OnEnableListener.h"
#include "game/core/OnTriggerEnterListener.h"
#include "game/core/OnTriggerExitListener.h"
#include "game/core/OnTriggerStayListener.h"
#include "game/core/SimpleTrigger.h"
#include "kit/TriggerKitFixture.h"

namespace furrow {
namespace {

class TriggerListenerTest : public testing::TriggerKitTest {
public:
    // Appends the letter for each event, and '?' when the argument is not the visitor.
    void Listen(Delegate<Collider*>& d, char letter) {
        // The letter is part of the key, so several listeners owned by the same fixture stay
        // distinct.
        d.Add(DelegateKey::Tagged(this, static_cast<uintptr_t>(letter)),
              [this, letter](Collider* c) { Note(letter, c); });
    }
    void Listen(TriggerEvent& e, char letter) {
        e.AddListener(DelegateKey::Tagged(this, static_cast<uintptr_t>(letter)),
                      [this, letter](Collider* c) { Note(letter, c); });
    }
    void Note(char letter, Collider* other) {
        log += letter;
        if (other != visitorSphere) log += '?';
    }
    // Visitor in for two physics steps, then out.
    void Visit() {
        Enter();
        Frames(2);
        Leave();
        Frames(2);
    }
    std::string log;
};

TEST_F(TriggerListenerTest, VolumeListenersRaiseTheirEventWithTheOtherCollider) {
    Listen(zone->AddComponent<OnTriggerEnterListener>()->OnTrigger(), 'E');
    Listen(zone->AddComponent<OnTriggerStayListener>()->OnTrigger(), 'S');
    Listen(zone->AddComponent<OnTriggerExitListener>()->OnTrigger(), 'X');
    Visit();
    // The first step inside raises both enter and stay, the second raises stay again, and the
    // first step outside raises exit. The fourth step adds nothing.
    EXPECT_EQ(log, "ESSX");
}

TEST_F(TriggerListenerTest, SimpleTriggerCallsItsHandlersAndKnowsItsCollider) {
    auto* trigger = zone->AddComponent<SimpleTrigger>();
    EXPECT_EQ(trigger->MyCollider(), zoneBox);
    Listen(trigger->onTriggerEnterEvent, 'E');
    Listen(trigger->onTriggerStayEvent, 'S');
    Listen(trigger->onTriggerExitEvent, 'X');
    Visit();
    EXPECT_EQ(log, "ESSX");

    // Taken again at the next enable; without a collider it reads none.
    trigger->SetEnabled(false);
    // The removal happens while the trigger is disabled, so enabling it must look for the collider
    // again rather than keep the old pointer. zoneBox must not be used after this.
    world().DestroyImmediate(zoneBox);
    trigger->SetEnabled(true);
    EXPECT_EQ(trigger->MyCollider(), nullptr);
}

TEST_F(TriggerListenerTest, SimpleTriggerWithoutHandlersIgnoresEvents) {
    zone->AddComponent<SimpleTrigger>();
    // Events with no handlers attached must pass without a crash; the empty log alone would not
    // show much.
    Visit();
    EXPECT_EQ(log, "");
}

TEST_F(TriggerListenerTest, EnableAndDisableListenersFollowTheComponentsActivity) {
    GameObject* go = GameObject::Create("Listener");
    auto* onEnable = go->AddComponent<OnEnableListener>();
    auto* onDisable = go->AddComponent<OnDisableListener>();
    // The components were enabled as they were added, before these listeners existed, so that
    // first enable leaves no '+' in the log.
    onEnable->onEnable.AddListener(DelegateKey::Tagged(this, 1), [this] { log += '+'; });
    onDisable->onDisable.AddListener(DelegateKey::Tagged(this, 2), [this] { log += '-'; });
    onEnable->SetEnabled(false);
    onEnable->SetEnabled(true);    // '+'
    go->SetActive(false);          // '-'
    go->SetActive(true);           // '+'
    onDisable->SetEnabled(false);  // '-'
    world().DestroyImmediate(go);  // nothing more: the disable listener was off already
    EXPECT_EQ(log, "+-+-");
}

}  // namespace
}  // namespace furrow
