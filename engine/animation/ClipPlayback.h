#pragma once
// One clip playing on one object: the time, the tracks bound to their targets, and the event
// window of each step. Shared by Animation and Animator.
//
// A step writes the curves first, then calls the events whose time it passed (in time order;
// the first step includes time 0, the ending step includes the clip's end), and writes the
// `active` tracks last, so an end-key event still runs on an active object before a clip
// that ends by deactivating it does so. An event calls its method on every component of the
// owner's object whose type registers it, disabled ones too.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/base/BlockPool.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"

namespace furrow {

class Component;
class GameObject;
class Transform;
struct FieldInfo;
struct Color;

class ClipPlayback {
public:
    enum class Result {
        Running,
        Ended,        // a clip played once reached its end and stopped
        Interrupted,  // an event or an active track stopped, restarted or disabled the owner
    };

    // Binds the clip's tracks below root; loop wraps the clip instead of ending it.
    void Start(AnimationClip* clip, GameObject* root, bool loop);
    void Stop();
    bool Active() const { return active_; }
    AnimationClip* Clip() const { return active_ ? clip_.Get() : nullptr; }
    double Time() const { return time_; }

    // Advances by dt seconds. `owner` receives the events (with the other components of its
    // object) and is checked after every call out.
    Result Advance(float dt, Component& owner);

private:
    struct TransformGroup {
        Ref<Transform> transform;
        std::array<int, 3> position{-1, -1, -1};
        std::array<int, 3> euler{-1, -1, -1};
        std::array<int, 4> rotation{-1, -1, -1, -1};
        std::array<int, 3> scale{-1, -1, -1};
        Vector3 eulerBase{0.0f};
    };
    struct PropertyBinding {
        int track;
        Ref<Component> component;
        Color* color = nullptr;
        const FieldInfo* field = nullptr;
    };
    struct ActiveBinding {
        int track;
        Ref<GameObject> object;
    };

    void Bind(AnimationClip& clip, GameObject& root);
    void WriteTracks(const AnimationClip& clip, float time);
    // False once the owner was stopped, restarted or disabled by a call out.
    bool FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom,
                    const Ref<Component>& owner, uint64_t generation);
    bool ApplyActive(const AnimationClip& clip, float time, const Ref<Component>& owner,
                     uint64_t generation);
    void Dispatch(const AnimationClip& clip, const AnimationEvent& event, GameObject& receiver);
    bool StillOurs(const Ref<Component>& owner, uint64_t generation) const;

    Ref<AnimationClip> clip_;
    Ref<GameObject> root_;
    bool active_ = false;
    bool loop_ = false;
    bool fresh_ = false;
    double time_ = 0.0;
    double length_ = 0.0;
    uint64_t generation_ = 0;
    // Bound on every start and kept with their capacity; from the block pool, so that the
    // first play on a fresh object (a pickup or plant out of its pool) takes no heap.
    template <class T>
    using List = std::vector<T, block_pool::Allocator<T>>;
    List<TransformGroup> groups_;
    List<PropertyBinding> properties_;
    List<ActiveBinding> actives_;
    List<size_t> eventOrder_;
    List<Component*> receivers_;
};

}  // namespace furrow
