/*
 * Connects the animation types to the content system. Tracks and events have hand-written readers
 * because their fields need checks of their own: a track's property must name something
 * animatable, and an event's argument may take one of several types. States and triggers only list
 * their fields. RegisterAnimationTypes then publishes the clip asset and the two components, with
 * the methods that content may call by name.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/content/FieldTraits.h"

namespace furrow {

template <>
struct FieldTraits<AnimationTrack> : CopyByValue<AnimationTrack> {
    // Unknown and missing keys are reported before anything is stored. The property text is parsed
    // here, so a bad one is reported at its place in the content; a Type.field property therefore
    // needs its component type registered before the clip is read. The code relies on Fail not
    // returning, since `target` is dereferenced straight after the check.
    static void Read(const nlohmann::json& j, AnimationTrack& t, const FieldReader& r) {
        if (!j.is_object()) r.Fail(std::string("expected a track object, got ") + JsonKind(j));
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "path" && it.key() != "property" && it.key() != "curve")
                r.At(it.key()).Fail("unknown field '" + it.key() + "'");
        if (!j.contains("property")) r.Fail("a track needs a \"property\"");
        if (!j.contains("curve")) r.Fail("a track needs a \"curve\"");
        // The path is optional, so an old value must not survive when the key is left out.
        t.path.clear();
        if (j.contains("path")) FieldTraits<std::string>::Read(j["path"], t.path, r.At("path"));
        FieldTraits<std::string>::Read(j["property"], t.property, r.At("property"));
        auto target = TrackProperty::Parse(t.property);
        if (!target) r.At("property").Fail("cannot animate '" + t.property + "'");
        t.target = std::move(*target);
        FieldTraits<Curve>::Read(j["curve"], t.curve, r.At("curve"));
    }
};

template <>
struct FieldTraits<AnimationEvent> {
    static void Read(const nlohmann::json& j, AnimationEvent& e, const FieldReader& r) {
        if (!j.is_object()) r.Fail(std::string("expected an event object, got ") + JsonKind(j));
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "time" && it.key() != "function" && it.key() != "arg")
                r.At(it.key()).Fail("unknown field '" + it.key() + "'");
        if (!j.contains("time")) r.Fail("an event needs a \"time\"");
        if (!j.contains("function")) r.Fail("an event needs a \"function\"");
        FieldTraits<float>::Read(j["time"], e.time, r.At("time"));
        FieldTraits<std::string>::Read(j["function"], e.function, r.At("function"));
        // Starts from the empty argument, which is what an event without "arg" keeps.
        e.arg = MethodArg();
        if (!j.contains("arg")) return;
        const nlohmann::json& a = j["arg"];
        const FieldReader at = r.At("arg");
        // Integers are tested first because is_number() accepts them too: 1 becomes an int, 1.5 a
        // float.
        if (a.is_number_integer()) {
            e.arg = a.get<int>();
        } else if (a.is_number()) {
            e.arg = a.get<float>();
        } else if (a.is_string()) {
            e.arg = a.get<std::string>();
        } else if (a.is_object() && a.size() == 1 && a.contains("object")) {
            // The reference resolves once every asset exists; the event stays where it is read.
            e.arg = Ref<Object>();
            FieldTraits<Ref<Object>>::Read(a["object"], std::get<Ref<Object>>(e.arg),
                                           at.At("object"));
        } else {
            at.Fail("an argument is an integer, a number, a string or {\"object\": reference}");
        }
    }
    // After the plain assignment an object argument still points at the source's object, so it
    // goes through the clone context to get the counterpart for this copy. Other argument kinds
    // need no remapping.
    static void Copy(AnimationEvent& dst, const AnimationEvent& src, CloneContext& ctx) {
        dst = src;
        if (auto* ref = std::get_if<Ref<Object>>(&dst.arg)) ref->Reset(ctx.Remap(ref->Get()));
    }
};

void AnimatorState::Describe(StructFields<AnimatorState>& f) {
    f.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip);
}

void AnimatorTrigger::Describe(StructFields<AnimatorTrigger>& f) {
    f.Field("name", &AnimatorTrigger::name).Field("state", &AnimatorTrigger::state);
}

void RegisterAnimationTypes() {
    // Later calls return at once, so more than one caller may ask for the registration.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEnum<AnimationWrap>({{"once", AnimationWrap::Once}, {"loop", AnimationWrap::Loop}});
    RegisterAsset<AnimationClip>("AnimationClip")
        .Field("length", &AnimationClip::length)
        .Field("wrap", &AnimationClip::wrap)
        .Field("tracks", &AnimationClip::tracks)
        .Field("events", &AnimationClip::events);
    // Play is overloaded, so the casts pick one form each, and content tells them apart by name:
    // "Play" takes no argument, "PlayClip" takes a clip name.
    RegisterComponent<Animation>("Animation")
        .Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Method("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
        .Method("PlayClip", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
        .Method("Stop", &Animation::Stop);
    RegisterComponent<Animator>("Animator")
        .Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("triggers", &Animator::triggers)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace furrow
