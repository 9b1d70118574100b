/*
 * Tests build clips with Clip, Track and Event, hand them to an object made by Animated, run
 * frames, and compare the shared log with lines built by At. The fixture owns the clips and the
 * log, and components hold plain pointers to the log. Frame numbers in the expected lines follow
 * from 60 frames a second, so 0.25 s is frame 15 of a playback that starts with the first frame.
 */
#pragma once
// A headless engine with the animation phase, an empty live scene, and a receiver component
// that writes down every event and hook it gets, with the frame it got it in.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

using Log = std::vector<std::string>;

// Its methods are registered by name so that clip events can call them, and they all write through
// Note.
class Receiver : public Component {
public:
    // A plain float for tracks to animate, under the property name "TestReceiver.level".
    float level = 0.0f;
    // Not owned. While it is null, notes are dropped.
    Log* log = nullptr;

    void OnHit() { Note("OnHit"); }
    void OnDone(int n) { Note("OnDone(" + std::to_string(n) + ")"); }
    // Both an event target and the writer for the other methods. OnDone(1) in frame 15 becomes
    // "OnDone(1)@15", with " inactive" added if the object is inactive in the hierarchy at that
    // moment.
    void Note(std::string text) {
        if (log)
            log->push_back(text + "@" + std::to_string(Time::FrameCount()) +
                           (gameObject()->ActiveInHierarchy() ? "" : " inactive"));
    }
    void Take(Object* o) { Note("Take(" + (o ? o->Name() : std::string("none")) + ")"); }
    void OnAnimatorIK(int layer) { Note("IK(" + std::to_string(layer) + ")"); }
    void OnDisable() override { Note("OnDisable"); }
};

inline void RegisterAnimationTestTypes() {
    // SetUp calls this for every test, but the flag lets the registrations run only once per
    // process. The function is inline, so all test files share one flag.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineTypes();
    RegisterAnimationTypes();
    RegisterComponent<Receiver>("TestReceiver")
        .Field("level", &Receiver::level)
        .Method("OnHit", &Receiver::OnHit)
        .Method("OnDone", &Receiver::OnDone)
        .Method("Note", &Receiver::Note)
        .Method("Take", &Receiver::Take)
        .Method("OnAnimatorIK", &Receiver::OnAnimatorIK);
}

class AnimationTest : public EngineTest {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        EngineTest::SetUp();
        RegisterAnimationTestTypes();
        system = std::make_unique<AnimationSystem>(*engine);
        LoadScenes({{"test", [](Scene&) {}}});
    }
    void TearDown() override {
        // The system was built on the engine, so it goes before the base fixture tears down.
        system.reset();
        EngineTest::TearDown();
    }

    AnimationClip* Clip(std::string name, float length, AnimationWrap wrap = AnimationWrap::Once) {
        clips.push_back(std::make_unique<AnimationClip>());
        AnimationClip* c = clips.back().get();
        c->SetName(std::move(name));
        c->length = length;
        c->wrap = wrap;
        return c;
    }
    static void Track(AnimationClip* c, std::string path, std::string_view property, Curve curve) {
        c->tracks.push_back(AnimationTrack::Make(std::move(path), property, std::move(curve)));
    }
    // Events are stored in call order, not time order; tests use this to check the sorting at
    // playback. The empty default argument suits methods without parameters.
    static void Event(AnimationClip* c, float time, std::string function, MethodArg arg = {}) {
        c->events.push_back({time, std::move(function), std::move(arg)});
    }
    // An object with an Animation (not playing by itself) and a receiver on the log.
    Animation* Animated(const std::string& name, std::vector<AnimationClip*> with) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Receiver>()->log = &log;
        auto* a = go->AddComponent<Animation>();
        a->playAutomatically = false;
        // Fills the list that Play(name) searches. The default clip stays unset, so a test that
        // calls Play() without a name sets it first.
        for (AnimationClip* c : with) a->clips.emplace_back(c);
        return a;
    }
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    Log Take() {
        Log out = std::move(log);
        // A moved-from vector has an unspecified state, so it is cleared before the next frames
        // write to it.
        log.clear();
        return out;
    }
    // The log without the IK pass's lines.
    Log TakeEvents() {
        Log events;
        for (std::string& s : Take())
            if (s.rfind("IK", 0) != 0) events.push_back(std::move(s));
        return events;
    }
    static std::string At(const char* what, uint64_t frame) {
        return std::string(what) + "@" + std::to_string(frame);
    }

    // Held by pointer, so the addresses handed out by Clip stay valid when the vector grows.
    std::vector<std::unique_ptr<AnimationClip>> clips;
    std::unique_ptr<AnimationSystem> system;
    Log log;
};

}  // namespace furrow::testing
