#pragma once
// A component lives on a scene object and gets the lifecycle hooks. Override only what you
// need; the scheduler stops calling a frame, physics or late step that was not overridden.
//
// Hook order for one component: Awake once (the first time its object is active in the
// hierarchy), OnEnable each time it becomes active and enabled, Start once before its first
// Update/FixedUpdate, then Update / FixedUpdate / LateUpdate, OnDisable each time it stops being
// active and enabled, OnDestroy once when destroyed (only if Awake ran). A component whose
// object was never active gets no hooks at all.
#include <memory>
#include <vector>

#include "engine/base/BlockPool.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace furrow {

class GameObject;
class Transform;
class Collider;
class World;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Smaller runs first; subclasses inherit their base's order unless they override it.
    virtual int ExecutionOrder() const { return 0; }

    // Routines owned by this component. Starting one on a component whose object is not active
    // in the hierarchy does nothing and returns none.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { wants_ &= ~kWantsUpdate; }
    virtual void FixedUpdate() { wants_ &= ~kWantsFixedUpdate; }
    virtual void LateUpdate() { wants_ &= ~kWantsLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Entering pause only (not on resume: pause=false is delivered too, for completeness).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    // Lifecycle bookkeeping, read by the scheduler and tests.
    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }
    uint64_t Sequence() const { return sequence_; }

private:
    friend class GameObject;
    friend class World;
    friend class Lifecycle;
    friend class Cloner;

    static constexpr uint8_t kWantsUpdate = 1, kWantsFixedUpdate = 2, kWantsLateUpdate = 4;

    GameObject* gameObject_ = nullptr;
    uint64_t sequence_ = 0;
    int order_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool scheduled_ = false;  // present in the frame-step lists
    uint8_t wants_ = kWantsUpdate | kWantsFixedUpdate | kWantsLateUpdate;
    // From the block pool: a pooled object's or a plant's first routine would otherwise be
    // a heap allocation in the middle of a harvest.
    std::vector<std::shared_ptr<RoutineState>, block_pool::Allocator<std::shared_ptr<RoutineState>>>
        routines_;
};

}  // namespace furrow

#include "engine/scene/GameObject.h"

namespace furrow {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace furrow
