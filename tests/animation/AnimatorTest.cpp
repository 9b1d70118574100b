/*
 * Checks how Animator moves between a looping default state and a one-shot reached by a trigger.
 * SetTrigger only records a request; the animation phase of the next frame takes it, enters the
 * state, and goes back to the default when the one-shot ends. The two clips hold y at different
 * constants, so the height shows which state wrote last, and the log shows when the one-shot
 * reached its end.
 */
#include "animation/AnimationFixture.h"
#include "engine/animation/Animator.h"

namespace furrow::testing {
namespace {

class AnimatorTest : public AnimationTest {
public:
    // Idle holds y at 1; the one-shot "Bounce" (15 frames) holds it at 2 and calls OnHit at
    // its end.
    Animator* Bouncer() {
        AnimationClip* idle = Clip("Counter_Idle", 0.5f, AnimationWrap::Loop);
        Track(idle, "", "localPosition.y", Curve::Constant(1));
        AnimationClip* bounce = Clip("Counter_Bounce", 0.25f);
        Track(bounce, "", "localPosition.y", Curve::Constant(2));
        Event(bounce, 0.25f, "OnHit");

        GameObject* go = GameObject::Create("Counter");
        // Built inactive, so the Animator is first enabled with its states, default state and
        // triggers already in place.
        go->SetActive(false);
        go->AddComponent<Receiver>()->log = &log;
        auto* a = go->AddComponent<Animator>();
        a->states = {{"Idle", Ref<AnimationClip>(idle)}, {"Bounce", Ref<AnimationClip>(bounce)}};
        a->defaultState = "Idle";
        a->triggers = {{"Animate", "Bounce"}};
        go->SetActive(true);
        return a;
    }
    static float Y(const Animator* a) { return a->transform()->LocalPosition().y; }
};

TEST_F(AnimatorTest, TriggerPlaysTheOneShotOnceThenReturnsToIdle) {
    Animator* a = Bouncer();
    Frames(1);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(Y(a), 1.0f);

    // Set twice before the phase takes it: still one pass of the one-shot.
    a->SetTrigger("Animate");
    a->SetTrigger("Animate");
    Frames(1);
    EXPECT_TRUE(a->IsInState("Bounce"));
    EXPECT_EQ(Y(a), 2.0f);
    // With the frame before, this makes 14 of the bounce's 15 frames. The next one is frame 16,
    // where OnHit fires and the state returns to Idle.
    Frames(13);
    EXPECT_TRUE(a->IsInState("Bounce"));
    Frames(1);
    EXPECT_TRUE(a->IsInState("Idle"));
    // Height is checked a frame after the state, once Idle has had a frame to write it.
    Frames(1);
    EXPECT_EQ(Y(a), 1.0f);
    Frames(30);
    EXPECT_EQ(TakeEvents(), (Log{At("OnHit", 16)}));
}

TEST_F(AnimatorTest, TriggerDuringTheOneShotRestartsIt) {
    Animator* a = Bouncer();
    a->SetTrigger("Animate");
    Frames(10);
    a->SetTrigger("Animate");
    // The restart at frame 10 moves the end from frame 15 to frame 25, and the interrupted pass
    // never fires its OnHit.
    Frames(14);
    EXPECT_TRUE(a->IsInState("Bounce"));
    Frames(1);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(TakeEvents(), (Log{At("OnHit", 25)}));
}

TEST_F(AnimatorTest, DeactivationDropsPendingTriggersAndReturnsToIdle) {
    Animator* a = Bouncer();
    a->SetTrigger("Animate");
    Frames(5);
    a->SetTrigger("Animate");
    a->gameObject()->SetActive(false);
    a->SetTrigger("Animate");  // inactive: dropped
    a->gameObject()->SetActive(true);
    // Long enough for a resumed or newly started bounce to reach its end, so the absence of OnHit
    // proves that both were dropped.
    Frames(30);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(Y(a), 1.0f);
    EXPECT_EQ(TakeEvents(), (Log{"OnDisable@5 inactive"}));
}

TEST_F(AnimatorTest, IkPassCallsEveryReceiverOnceAPhaseWithLayerZero) {
    Animator* a = Bouncer();
    a->gameObject()->AddComponent<Receiver>()->log = &log;
    Take();
    Frames(3);
    EXPECT_EQ(Take(), (Log{At("IK(0)", 1), At("IK(0)", 1), At("IK(0)", 2), At("IK(0)", 2),
                           At("IK(0)", 3), At("IK(0)", 3)}));
    // Only the Animator is disabled. The receivers stay enabled, so an empty log means the IK pass
    // itself has stopped.
    a->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Take(), Log{});
}

}  // namespace
}  // namespace furrow::testing
