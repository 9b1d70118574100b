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

// Animations only do anything while a clip plays, so those playing are kept apart, in the
// order they enlisted (the order the enlisted list steps them in); one that ends its clip
// leaves after the pass.
struct PlayEntry {
    Ref<Animation> animation;
    uint64_t key;
};
std::vector<PlayEntry>& PlayList() {
    static std::vector<PlayEntry> list;
    return list;
}
uint64_t enlistClock = 0;
// The play list's pass in progress: its cursor moves along with entries placed before it.
bool stepping = false;
size_t cursor = 0;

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
    // As a snapshot of the enlisted list would: those enlisted after the pass began wait for
    // the next frame, those delisted during it are skipped, and one that begins a clip during
    // the pass is stepped if its place comes later.
    auto& list = PlayList();
    const uint64_t began = enlistClock;
    stepping = true;
    for (cursor = 0; cursor < list.size(); ++cursor) {
        Animation* a = list[cursor].animation.Get();
        if (!a || list[cursor].key > began || !a->IsActiveAndEnabled()) continue;
        a->Step(dt);
    }
    stepping = false;
    std::erase_if(list, [](const PlayEntry& e) {
        Animation* a = e.animation.Get();
        if (a && a->playback_.Active()) return false;
        if (a) a->inPlayList_ = false;
        return true;
    });
    StepAll(animators_, dt);
}

namespace {
std::vector<PlayEntry>::iterator PlaceOf(uint64_t key) {
    auto& list = PlayList();
    return std::lower_bound(list.begin(), list.end(), key,
                            [](const PlayEntry& e, uint64_t k) { return e.key < k; });
}
}  // namespace

void AnimationSystem::Enlist(Animation* a) {
    Delist(a);
    a->enlistedAt_ = ++enlistClock;
    Enlisted<Animation>().emplace_back(a);
    if (a->playback_.Active()) Playing(a);
}
void AnimationSystem::Delist(Animation* a) {
    Remove(a);
    if (!a->inPlayList_) return;
    a->inPlayList_ = false;
    auto it = PlaceOf(a->enlistedAt_);
    if (it != PlayList().end() && it->key == a->enlistedAt_) it->animation.Reset();
}
void AnimationSystem::Playing(Animation* a) {
    if (a->inPlayList_ || a->enlistedAt_ == 0) return;
    auto& list = PlayList();
    auto it = PlaceOf(a->enlistedAt_);
    if (it != list.end() && it->key == a->enlistedAt_) {  // its own place, left on a delist
        it->animation.Reset(a);
    } else {
        const size_t at = static_cast<size_t>(it - list.begin());
        list.insert(it, PlayEntry{Ref<Animation>(a), a->enlistedAt_});
        if (stepping && at <= cursor) ++cursor;
    }
    a->inPlayList_ = true;
}
void AnimationSystem::Enlist(Animator* a) {
    Remove(a);
    Enlisted<Animator>().emplace_back(a);
}
void AnimationSystem::Delist(Animator* a) {
    Remove(a);
}

}  // namespace furrow
