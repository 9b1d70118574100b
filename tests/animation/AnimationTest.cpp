/*
 * Drives the Animation component from code and checks what it writes, when its events fire and
 * when it stops. The tests share one pattern: build a clip, call Play, run a number of frames,
 * then read the transform or the log. The first frame after Play samples the clip at 1/60 s rather
 * than at 0, so at normal time scale an event at t seconds fires in frame t * 60 of the playback,
 * and an event at 0 fires in the first one. Time scale, deactivation and restarts are then checked
 * as changes to that arithmetic.
 */
#include <functional>

#include "animation/AnimationFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace furrow::testing {
namespace {

// Writes down the late step of every frame, to show what ran in the animation phase before it.
class LateProbe : public Component {
public:
    // Must be set before the first frame, because LateUpdate writes through it without a null
    // check.
    Log* log = nullptr;
    void LateUpdate() override { log->push_back("late@" + std::to_string(Time::FrameCount())); }
};

// Runs one clip per row of the table and reads the target back through the real component, so that
// path lookup and property lookup are both covered. A bare "color" is found on an Image in one row
// and on a Text in another, while "Image.fillAmount" names its component.
TEST_F(AnimationTest, TracksWriteTheirTargetsAlongTheCurve) {
    struct Case {
        const char* path;
        const char* property;
        // The values at the start of the clip and at its end, 0.25 s later.
        float from, to;
        std::function<float(GameObject* root)> read;
    };
    auto find = [](GameObject* root, const char* path) {
        return root->transform()->Find(path)->gameObject();
    };
    const std::vector<Case> cases = {
        {"Body/Wheel", "localPosition.x", 0, 3,
         [&](GameObject* r) { return find(r, "Body/Wheel")->transform()->LocalPosition().x; }},
        {"", "localScale.y", 1, 3, [](GameObject* r) { return r->transform()->LocalScale().y; }},
        {"Body", "localEulerAngles.z", 0, 60,
         [&](GameObject* r) { return find(r, "Body")->transform()->LocalEulerAngles().z; }},
        {"Body/Wheel", "color.a", 1, 0,
         [&](GameObject* r) { return find(r, "Body/Wheel")->GetComponent<Image>()->color.a; }},
        {"Label", "color.g", 1, 0.5f,
         [&](GameObject* r) { return find(r, "Label")->GetComponent<Text>()->color.g; }},
        {"Body/Wheel", "Image.fillAmount", 0, 1,
         [&](GameObject* r) { return find(r, "Body/Wheel")->GetComponent<Image>()->fillAmount; }},
        {"Body", "TestReceiver.level", 0, 10,
         [&](GameObject* r) { return find(r, "Body")->GetComponent<Receiver>()->level; }},
    };
    // Each row builds its own Root. The earlier ones stay in the scene, so values are read through
    // the row's own root and not by a search of the scene.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        AnimationClip* clip = Clip(std::string("Clip_") + c.property, 0.25f);
        Track(clip, c.path, c.property, Curve::Linear(0, c.from, 0.25f, c.to));
        Animation* a = Animated("Root", {clip});
        GameObject* body = Child(a->gameObject(), "Body");
        // This receiver has no log; it is only there to have its level animated.
        body->AddComponent<Receiver>();
        Child(body, "Wheel")->AddComponent<Image>();
        Child(a->gameObject(), "Label")->AddComponent<Text>();

        ASSERT_TRUE(a->Play(clip->Name()));
        Frames(6);  // 0.1 s
        // 0.1 s of 0.25 s is 0.4 of the way, so the row from 0 to 3 reads 1.2 here.
        EXPECT_NEAR(c.read(a->gameObject()), c.from + (c.to - c.from) * 0.4f, 1e-3f);
        Frames(9);  // the end: sampled exactly at the clip's length
        EXPECT_NEAR(c.read(a->gameObject()), c.to, 1e-4f);
        EXPECT_FALSE(a->IsPlaying());
    }
}

TEST_F(AnimationTest, UnanimatedAxesKeepTheirValues) {
    AnimationClip* clip = Clip("Tilt", 0.25f);
    Track(clip, "", "localPosition.y", Curve::Linear(0, 0, 0.25f, 1));
    // Past 90 degrees of pitch another decomposition of the same rotation reads back, which
    // must not leak into the yaw that was never animated.
    Track(clip, "", "localEulerAngles.x", Curve::Linear(0, 0, 0.25f, 120));
    Animation* a = Animated("Root", {clip});
    Transform* t = a->transform();
    // Nonzero values on the axes without tracks, so that an axis reset to 0 would show.
    t->SetLocalPosition({5, 0, 7});
    t->SetLocalEulerAngles({0, 90, 0});

    a->Play("Tilt");
    Frames(15);
    EXPECT_TRUE(VecEquals(t->LocalPosition(), Vector3(5, 1, 7)));
    // Compared as rotations, because the same orientation can read back as different Euler angles.
    EXPECT_LT(QuatAngle(t->LocalRotation(), FromEuler(120, 90, 0)), 0.01f);
}

TEST_F(AnimationTest, PlayRestartsFromTheStartAndStopsTheOtherClip) {
    AnimationClip* slide = Clip("Slide", 0.5f);
    Track(slide, "", "localPosition.x", Curve::Linear(0, 0, 0.5f, 1));
    // An event at time 0 marks each start of the clip in the log.
    Event(slide, 0, "Note", std::string("slide"));
    AnimationClip* hop = Clip("Hop", 0.5f);
    Track(hop, "", "localPosition.y", Curve::Linear(0, 0, 0.5f, 1));
    Animation* a = Animated("Root", {slide, hop});

    a->Play("Slide");
    Frames(15);
    EXPECT_NEAR(a->transform()->LocalPosition().x, 0.5f, 1e-4f);
    ASSERT_TRUE(a->Play("Slide"));
    Frames(1);
    // One frame is 1/60 s of a 0.5 s slide from 0 to 1, which gives 1/30. A playback that had
    // carried on would read above 0.5.
    EXPECT_NEAR(a->transform()->LocalPosition().x, 1.0f / 30.0f, 1e-4f);
    EXPECT_EQ(Take(), (Log{At("slide", 1), At("slide", 16)}));

    ASSERT_TRUE(a->Play("Hop"));
    EXPECT_TRUE(a->IsPlaying("Hop"));
    EXPECT_FALSE(a->IsPlaying("Slide"));
    Frames(1);
    EXPECT_NEAR(a->transform()->LocalPosition().x, 1.0f / 30.0f, 1e-4f);  // Slide no longer writes

    // Playing an unknown name returns false, logs one line and leaves the current clip running.
    log::Capture capture;
    EXPECT_FALSE(a->Play("Missing"));
    EXPECT_TRUE(a->IsPlaying("Hop"));
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(AnimationTest, EventsFireOnceInTimeOrderInTheFrameTheirTimeIsReached) {
    AnimationClip* clip = Clip("Wave", 0.5f);  // 30 frames
    // Added out of time order on purpose; the log must still come out as start, 7, hit.
    Event(clip, 0.5f, "OnHit");
    Event(clip, 0.0f, "Note", std::string("start"));
    Event(clip, 0.25f, "OnDone", 7);
    Animation* a = Animated("Root", {clip});

    a->Play("Wave");
    Frames(29);
    EXPECT_TRUE(a->IsPlaying());
    Frames(1);
    EXPECT_FALSE(a->IsPlaying());
    // Another 30 frames after the end show that a finished clip does not fire its events again.
    Frames(30);
    EXPECT_EQ(Take(), (Log{At("start", 1), At("OnDone(7)", 15), At("OnHit", 30)}));
}

TEST_F(AnimationTest, LoopWrapsAndFiresItsEventsEveryCycle) {
    AnimationClip* clip = Clip("Idle", 0.25f, AnimationWrap::Loop);
    Track(clip, "", "localPosition.x", Curve::Linear(0, 0, 0.25f, 1));
    Event(clip, 0.1f, "OnHit");
    Animation* a = Animated("Root", {clip});

    a->Play("Idle");
    Frames(60);
    EXPECT_TRUE(a->IsPlaying());
    // The event lies at frame 6 of a 15-frame cycle, so it repeats at 6, 21, 36 and 51.
    EXPECT_EQ(Take(), (Log{At("OnHit", 6), At("OnHit", 21), At("OnHit", 36), At("OnHit", 51)}));
    Frames(3);
    // 60 frames are exactly four cycles, which leaves 3 of 15 frames into the fifth.
    EXPECT_NEAR(a->transform()->LocalPosition().x, 3.0f / 15.0f, 1e-4f);
}

TEST_F(AnimationTest,
       AClipThatDeactivatesItsObjectFiresTheEndEventFirstThenDisablesInTheAnimationPhase) {
    AnimationClip* clip = Clip("Pickup_Deactivate", 0.25f);  // 15 frames
    Track(clip, "", "localScale.x", Curve::Linear(0, 1, 0.25f, 0));
    // Two keys share the time 0.25, which makes a step: the value stays 1 until the end, and the
    // sample at the clip's length takes the later key, 0.
    Track(clip, "", "active", Curve({{0, 1}, {0.25f, 1}, {0.25f, 0}}));
    Event(clip, 0.25f, "OnDone", 1);
    Animation* a = Animated("Pickup", {clip});
    // The probe sits on an object of its own, so it keeps running after Pickup goes inactive.
    GameObject::Create("Observer")->AddComponent<LateProbe>()->log = &log;

    a->Play("Pickup_Deactivate");
    Frames(14);
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    // Drops the probe's lines from the first 14 frames, leaving only frame 15 to compare.
    Take();
    Frames(1);
    // OnDone has no " inactive" suffix, so the object was still active when the event ran.
    // OnDisable follows it, and both come before the late step.
    EXPECT_EQ(Take(),
              (Log{At("OnDone(1)", 15), At("OnDisable", 15) + " inactive", At("late", 15)}));
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_FALSE(a->IsPlaying());
    // The last scale sample is written even though the same frame deactivates the object.
    EXPECT_EQ(a->transform()->LocalScale().x, 0.0f);
}

TEST_F(AnimationTest, DeactivatingStopsPlaybackAndReactivationDoesNotResume) {
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "playAutomatically" : "played from code");
        AnimationClip* clip = Clip("Slide", 1.0f);
        Track(clip, "", "localPosition.x", Curve::Linear(0, 0, 1, 1));
        // No named clips; this test plays the default clip, which is set on the next line.
        Animation* a = Animated("Root", {});
        a->clip.Reset(clip);
        a->playAutomatically = automatic;

        a->Play();
        // Half of the one-second slide, so x is 0.5 when the object is deactivated. Without
        // automatic play it must still be 0.5 afterwards.
        Frames(30);
        a->gameObject()->SetActive(false);
        EXPECT_FALSE(a->IsPlaying());
        a->gameObject()->SetActive(true);
        Frames(1);
        // The default clip plays again from its start when enabled, or nothing plays.
        EXPECT_EQ(a->IsPlaying(), automatic);
        EXPECT_NEAR(a->transform()->LocalPosition().x, automatic ? 1.0f / 60.0f : 0.5f, 1e-4f);
    }
}

TEST_F(AnimationTest, PlaysOnScaledTime) {
    AnimationClip* clip = Clip("Slide", 0.25f);
    Animation* a = Animated("Root", {clip});
    Time::SetTimeScale(0.5f);
    a->Play("Slide");
    // At half speed the 15-frame clip needs 30 frames, so it is still playing after 29.
    Frames(29);
    EXPECT_TRUE(a->IsPlaying());
    Frames(1);
    EXPECT_FALSE(a->IsPlaying());

    Time::SetTimeScale(0.0f);
    a->Play("Slide");
    // At time scale 0 the clip counts as playing but never advances.
    Frames(100);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(a->CurrentTime(), 0.0f);
}

TEST_F(AnimationTest, PlayOnAnInactiveObjectDoesNothing) {
    AnimationClip* clip = Clip("Slide", 0.25f);
    Animation* a = Animated("Root", {clip});
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->Play("Slide"));
    // The refused Play is not remembered, so activating the object starts nothing.
    a->gameObject()->SetActive(true);
    EXPECT_FALSE(a->IsPlaying());
}

}  // namespace
}  // namespace furrow::testing
