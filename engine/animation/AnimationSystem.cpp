#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/time/Time.h"

namespace furrow {
namespace {

// Enabled components, process-wide: only one engine runs at a time, and a component
// disables (and delists) before its engine goes away.
template <class T>
std::vector<Ref<T>>& Enlisted() {
    static std::vector<Ref<T>> list;
    return list;
}

template <class T>
void Remove(T* c) {
    auto& list = Enlisted<T>();
    auto it = std::find_if(list.begin(), list.end(), [c](const Ref<T>& r) { return r.Get() == c; });
    if (it != list.end()) list.erase(it);
}

template <class T>
void StepAll(std::vector<Ref<T>>& snapshot, float dt) {
    auto& list = Enlisted<T>();
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    // A step may enable or disable others; this frame steps those enabled when it began.
    snapshot = list;
    for (const Ref<T>& r : snapshot)
        if (T* c = r.Get(); c && c->IsActiveAndEnabled()) c->Step(dt);
}

std::vector<Engine*>& Engines() {
    static std::vector<Engine*> engines;
    return engines;
}

}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    if (std::find(Engines().begin(), Engines().end(), &engine) != Engines().end())
        throw std::logic_error("the engine has an animation system already");
    Engines().push_back(&engine);
    engine.AddSystem(this);
}

AnimationSystem::~AnimationSystem() {
    engine_.RemoveSystem(this);
    std::erase(Engines(), &engine_);
}

void AnimationSystem::Animate() {
    const float dt = Time::DeltaTime();
    StepAll(animations_, dt);
    StepAll(animators_, dt);
}

void AnimationSystem::Enlist(Animation* a) {
    Remove(a);
    Enlisted<Animation>().emplace_back(a);
}
void AnimationSystem::Delist(Animation* a) {
    Remove(a);
}
void AnimationSystem::Enlist(Animator* a) {
    Remove(a);
    Enlisted<Animator>().emplace_back(a);
}
void AnimationSystem::Delist(Animator* a) {
    Remove(a);
}

}  // namespace furrow
