/*
 * Plays one clip on one object. Start resolves each track to its target once, and Advance then
 * moves the time, writes the curve values, fires the events passed on the way and lastly switches
 * objects on or off. Events and activation changes run outside code that may stop or restart this
 * very playback or destroy its owner. A generation counter, raised by every Stop, lets a running
 * Advance notice this and leave with Interrupted before it touches rebuilt bindings.
 */
#include "engine/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>

#include "engine/animation/AnimatedColor.h"
#include "engine/base/Log.h"
#include "engine/base/StableSort.h"
#include "engine/content/FieldTraits.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace furrow {
namespace {

// Frame times summed in floats land a hair short of the keyed end; this keeps a 0.3 s clip at
// exactly 18 frames of 1/60 s.
constexpr double kEndTolerance = 1e-6;

using Kind = TrackProperty::Kind;

// A clip whose tracks miss their targets is reported once, not on every play.
bool FirstReport(const AnimationClip& clip) {
    // Keyed by instance id for the whole process, so a clip with gaps on several objects is
    // reported for the first one only.
    static std::unordered_set<uint64_t> reported;
    return reported.insert(clip.InstanceId()).second;
}

// The axis is the letter's place in "rgba", so the default case serves 3, alpha.
float& Channel(Color& c, int axis) {
    switch (axis) {
        case 0:
            return c.r;
        case 1:
            return c.g;
        case 2:
            return c.b;
        default:
            return c.a;
    }
}

// The same mapping for "xyzw", with w as the default case.
float& Channel(Quaternion& q, int axis) {
    switch (axis) {
        case 0:
            return q.x;
        case 1:
            return q.y;
        case 2:
            return q.z;
        default:
            return q.w;
    }
}

}  // namespace

// Stop runs first even when nothing plays, because it raises the generation and clears the old
// bindings. Without a clip or a root the playback stays stopped. Nothing is written to the object
// yet; the first Advance does that.
void ClipPlayback::Start(AnimationClip* clip, GameObject* root, bool loop) {
    Stop();
    if (!clip || !root) return;
    clip_.Reset(clip);
    root_.Reset(root);
    active_ = true;
    loop_ = loop;
    // Lets the first step include its own start time, so an event at 0 fires.
    fresh_ = true;
    time_ = 0.0;
    length_ = clip->Length();
    Bind(*clip, *root);
}

void ClipPlayback::Stop() {
    ++generation_;
    active_ = false;
    clip_.Reset();
    root_.Reset();
    groups_.clear();
    properties_.clear();
    actives_.clear();
    eventOrder_.clear();
}

// Stores track indices by target, so that writing a frame needs no path or type lookup. Tracks
// without a target are skipped and the others still play. When two tracks drive the same axis of
// one transform, the later index replaces the earlier one.
void ClipPlayback::Bind(AnimationClip& clip, GameObject& root) {
    std::string missing;  // the last track without a target, for the report
    // One group per transform collects all its channels, so each vector is written once per frame.
    // The returned reference is used at once, since adding another group may move it.
    auto groupFor = [this](Transform* t) -> TransformGroup& {
        for (auto& g : groups_)
            if (g.transform == t) return g;
        groups_.push_back({});
        groups_.back().transform.Reset(t);
        return groups_.back();
    };
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        const int index = static_cast<int>(i);
        Transform* t = root.transform()->Find(track.path);
        if (!t) {
            missing = "'" + track.path + "' (" + track.property + ")";
            continue;
        }
        GameObject& target = *t->gameObject();
        const TrackProperty& p = track.target;
        switch (p.kind) {
            case Kind::LocalPosition:
                groupFor(t).position[static_cast<size_t>(p.axis)] = index;
                break;
            case Kind::LocalEuler:
                groupFor(t).euler[static_cast<size_t>(p.axis)] = index;
                break;
            case Kind::LocalRotation:
                groupFor(t).rotation[static_cast<size_t>(p.axis)] = index;
                break;
            case Kind::LocalScale:
                groupFor(t).scale[static_cast<size_t>(p.axis)] = index;
                break;
            case Kind::Active:
                // Kept apart from the other bindings because switching an object may run outside
                // code; these are applied last.
                actives_.push_back({index, Ref<GameObject>(&target)});
                break;
            case Kind::Color: {
                Component* owner = nullptr;
                Color* color = AnimatedColor::Find(target, owner);
                if (!color) {
                    missing = "'" + track.path + "' (" + track.property + ")";
                    break;
                }
                // The colour pointer points into the owner, so the owner is kept with it and
                // tested before each write.
                properties_.push_back({index, Ref<Component>(owner), color, nullptr});
                break;
            }
            case Kind::FillAmount: {
                Image* image = target.GetComponent<Image>();
                if (!image) {
                    missing = "'" + track.path + "' (" + track.property + ")";
                    break;
                }
                properties_.push_back({index, Ref<Component>(image), nullptr, nullptr});
                break;
            }
            case Kind::Field: {
                const TypeInfo* info = TypeRegistry::Instance().Find(p.component);
                Component* owner = nullptr;
                // The first live component that matches the type takes the track; further ones of
                // the same type are left alone.
                if (info)
                    for (const auto& c : target.Components())
                        if (c->IsAlive() && info->isInstance(c.get())) {
                            owner = c.get();
                            break;
                        }
                const FieldInfo* field = info ? info->FindField(p.field) : nullptr;
                if (!owner || !field) {
                    missing = "'" + track.path + "' (" + track.property + ")";
                    break;
                }
                properties_.push_back({index, Ref<Component>(owner), nullptr, field});
                break;
            }
        }
    }
    // Unanimated Euler axes keep the values they had at the start: reading them back every
    // frame could return another decomposition of the same rotation and swing the object.
    for (auto& g : groups_)
        if (std::any_of(g.euler.begin(), g.euler.end(), [](int i) { return i >= 0; }))
            g.eulerBase = g.transform->LocalEulerAngles();

    // Sorts indices and leaves the clip's own event list as it is, since other playbacks may share
    // the clip.
    eventOrder_.resize(clip.events.size());
    for (size_t i = 0; i < eventOrder_.size(); ++i) eventOrder_[i] = i;
    // A clip's few events: no sorting buffer on every start.
    InsertionSort(eventOrder_.begin(), eventOrder_.end(), [&clip](size_t a, size_t b) {
        return clip.events[a].time < clip.events[b].time;
    });

    if (!missing.empty() && FirstReport(clip))
        log::EngineWarning("animation clip '" + clip.Name() + "' on '" + root.Name() +
                           "': nothing to animate at " + missing);
}

// Tells whether a step may go on after calling out. The owner is tested first because this
// playback is part of it and may be gone with it; the generation then shows a stop or restart, and
// the last test a deactivation.
bool ClipPlayback::StillOurs(const Ref<Component>& owner, uint64_t generation) const {
    return owner && generation_ == generation && owner->IsActiveAndEnabled();
}

// The new time is stored and the tracks are written before any call out, so event methods see the
// pose of this step. After Interrupted the caller must not assume that the clip, or even the
// owner, is still there.
ClipPlayback::Result ClipPlayback::Advance(float dt, Component& ownerComponent) {
    if (!active_) return Result::Ended;
    AnimationClip* clip = clip_.Get();
    // The clip or the animated object was destroyed while playing, which counts as the end.
    if (!clip || !root_) {
        Stop();
        return Result::Ended;
    }
    const Ref<Component> owner(&ownerComponent);
    const uint64_t generation = generation_;
    const double from = time_;
    // A step covers the times after `from` up to and including `to`, so an event on the border
    // between two steps fires once. Only the first step includes `from` as well.
    const bool includeFrom = fresh_;
    fresh_ = false;
    double to = from + std::max(0.0f, dt);

    // A looping clip of no length also goes this way and ends after one step, because the wrapping
    // below could never get under a length of 0.
    if (!loop_ || length_ <= kEndTolerance) {
        const bool ended = to >= length_ - kEndTolerance;
        // Snaps to the exact end, so the final key is reached and an event placed there fires.
        // With length 1, a time of 0.9999995 is within the tolerance and becomes 1.
        if (ended) to = length_;
        time_ = to;
        WriteTracks(*clip, static_cast<float>(to));
        if (!FireEvents(*clip, from, to, includeFrom, owner, generation))
            return Result::Interrupted;
        if (!ApplyActive(*clip, static_cast<float>(to), owner, generation))
            return Result::Interrupted;
        if (!ended) return Result::Running;
        // Comes last because stopping clears the bindings and the event order used above; the
        // object keeps its final pose.
        Stop();
        return Result::Ended;
    }

    // Every cycle boundary passed in this step closes that cycle's events and opens the next.
    double wrapped = to;
    while (wrapped >= length_ - kEndTolerance) wrapped = std::max(0.0, wrapped - length_);
    // The final time is worked out ahead of the events, so a method that asks for the current time
    // gets the wrapped one. With length 1, a step of 0.5 from 0.75 reaches 1.25 and wraps to 0.25.
    time_ = wrapped;
    WriteTracks(*clip, static_cast<float>(wrapped));
    double start = from;
    bool inclusive = includeFrom;
    // In that example the first pass fires the events after 0.75 up to 1, then the call below the
    // loop fires those from 0 to 0.25. A longer step repeats the pass for each full cycle. Start
    // is inclusive after a wrap, so an event at 0 fires in every cycle.
    while (to >= length_ - kEndTolerance) {
        if (!FireEvents(*clip, start, length_, inclusive, owner, generation))
            return Result::Interrupted;
        to = std::max(0.0, to - length_);
        start = 0.0;
        inclusive = true;
    }
    if (!FireEvents(*clip, start, to, inclusive, owner, generation)) return Result::Interrupted;
    // Only the state at the final time counts; switches that came and went within the step are not
    // replayed.
    if (!ApplyActive(*clip, static_cast<float>(wrapped), owner, generation))
        return Result::Interrupted;
    return Result::Running;
}

// Vectors are read, changed on the animated axes and written back whole, so an axis without a
// track keeps its present value. Euler angles start from the saved base instead.
void ClipPlayback::WriteTracks(const AnimationClip& clip, float time) {
    auto value = [&](int track) {
        return clip.tracks[static_cast<size_t>(track)].curve.Evaluate(time);
    };
    auto animates = [](const auto& channels) {
        return std::any_of(channels.begin(), channels.end(), [](int i) { return i >= 0; });
    };
    for (auto& g : groups_) {
        Transform* t = g.transform.Get();
        if (!t) continue;
        if (animates(g.position)) {
            Vector3 p = t->LocalPosition();
            for (int a = 0; a < 3; ++a)
                if (g.position[static_cast<size_t>(a)] >= 0)
                    p[a] = value(g.position[static_cast<size_t>(a)]);
            t->SetLocalPosition(p);
        }
        if (animates(g.euler)) {
            Vector3 e = g.eulerBase;
            for (int a = 0; a < 3; ++a)
                if (g.euler[static_cast<size_t>(a)] >= 0)
                    e[a] = value(g.euler[static_cast<size_t>(a)]);
            t->SetLocalEulerAngles(e);
        }
        if (animates(g.rotation)) {
            Quaternion q = t->LocalRotation();
            for (int a = 0; a < 4; ++a)
                if (g.rotation[static_cast<size_t>(a)] >= 0)
                    Channel(q, a) = value(g.rotation[static_cast<size_t>(a)]);
            // Curves drive the four components separately, so the result is seldom of unit length:
            // (0, 0, 1, 1) has length 1.414 and becomes (0, 0, 0.707, 0.707). A zero or non-finite
            // length has no direction, and the rotation is then left as it was.
            const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            if (len > 0.0f && std::isfinite(len))
                t->SetLocalRotation(Quat(q.x / len, q.y / len, q.z / len, q.w / len));
        }
        if (animates(g.scale)) {
            Vector3 s = t->LocalScale();
            for (int a = 0; a < 3; ++a)
                if (g.scale[static_cast<size_t>(a)] >= 0)
                    s[a] = value(g.scale[static_cast<size_t>(a)]);
            t->SetLocalScale(s);
        }
    }
    for (auto& b : properties_) {
        Component* c = b.component.Get();
        if (!c) continue;
        const float v = value(b.track);
        const TrackProperty& p = clip.tracks[static_cast<size_t>(b.track)].target;
        if (p.kind == Kind::Color) {
            Channel(*b.color, p.axis) = v;
        } else if (p.kind == Kind::FillAmount) {
            // The cast holds because Bind creates FillAmount bindings from an Image only.
            static_cast<Image*>(c)->SetFillAmount(v);
        } else if (b.field) {
            // The registry knows how to read a field from content, so the value goes in as a
            // JSON number; anything but a float field refuses it.
            try {
                FieldReader reader(nullptr, -1, {}, {});
                b.field->read(*c, nlohmann::json(v), reader);
            } catch (const std::exception&) {
                log::EngineWarning("animation clip '" + clip.Name() + "': '" + p.component + "." +
                                   p.field + "' is not a float field");
                // Drops the binding, so the warning comes once per start and not on every frame.
                b.field = nullptr;
                b.component.Reset();
            }
        }
    }
}

// Fires the events between `from` and `to` in time order and returns false as soon as the playback
// is no longer the one that called. An event later than the clip's length is not reached, as `to`
// never exceeds it.
bool ClipPlayback::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom,
                              const Ref<Component>& owner, uint64_t generation) {
    // Indexed: a call out may restart this playback, which rebuilds the order.
    for (size_t k = 0; k < eventOrder_.size(); ++k) {
        const AnimationEvent& e = clip.events[eventOrder_[k]];
        const double t = e.time;
        if (t > to) break;
        if (t < from || (t == from && !includeFrom)) continue;
        // Events go to the object of the owning component, whatever children the tracks drive.
        Dispatch(clip, e, *owner->gameObject());
        if (!StillOurs(owner, generation)) return false;
    }
    return true;
}

bool ClipPlayback::ApplyActive(const AnimationClip& clip, float time, const Ref<Component>& owner,
                               uint64_t generation) {
    for (size_t k = 0; k < actives_.size(); ++k) {
        // A copy, because SetActive may lead to a restart that rebuilds the list.
        const ActiveBinding b = actives_[k];
        GameObject* go = b.object.Get();
        if (!go) continue;
        const bool on = clip.tracks[static_cast<size_t>(b.track)].curve.Evaluate(time) >= 0.5f;
        // Objects already in the wanted state are skipped, so SetActive runs only on a change. A
        // curve value of exactly 0.5 counts as active.
        if (go->ActiveSelf() == on) continue;
        go->SetActive(on);
        if (!StillOurs(owner, generation)) return false;
    }
    return true;
}

// Calls the method on every live component whose type registers it, disabled ones included. The
// list is copied first because a method may add or remove components.
void ClipPlayback::Dispatch(const AnimationClip& clip, const AnimationEvent& event,
                            GameObject& receiver) {
    receivers_.clear();
    for (const auto& c : receiver.Components()) receivers_.push_back(c.get());
    bool received = false;
    for (Component* c : receivers_) {
        if (!c->IsAlive()) continue;
        const TypeInfo* info = TypeRegistry::Instance().FindFor(*c);
        const MethodInfo* method = info ? info->FindMethod(event.function) : nullptr;
        if (!method) continue;
        // Set before the call, so a method that throws is logged as failed and not also as having
        // no receiver.
        received = true;
        try {
            method->invoke(*c, event.arg);
        } catch (const std::exception& e) {
            log::EngineError("animation event " + event.function + " of clip '" + clip.Name() +
                             "' failed: " + e.what());
        }
    }
    if (!received)
        log::EngineWarning("animation event " + event.function + " of clip '" + clip.Name() +
                           "' has no receiver on '" + receiver.Name() + "'");
}

}  // namespace furrow
