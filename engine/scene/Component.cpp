/*
 * Connects a component to the systems that drive it: enabling is passed on to Lifecycle, and
 * routines run in the current RoutineScheduler. routines_ shares ownership of the started states
 * so that they can all be stopped together.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/time/RoutineScheduler.h"

namespace furrow {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Lifecycle::EnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && IsAlive();
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!routine || !IsAlive() || !gameObject_ || !gameObject_->ActiveInHierarchy()) return {};
    // Stopping or finishing a routine does not remove its entry here; finished ones are swept out
    // on the next start, which keeps the list from growing.
    std::erase_if(routines_, [](const auto& r) { return r->Finished(); });
    auto state = RoutineScheduler::Current().Start(this, std::move(routine));
    if (state && !state->Finished()) routines_.push_back(state);
    return Coroutine(std::move(state));
}

void Component::StopCoroutine(const Coroutine& routine) {
    if (routine.State()) RoutineScheduler::Current().Stop(routine.State());
}

void Component::StopAllCoroutines() {
    // Taken out first, so a stop that starts a new routine adds to a fresh list and does not
    // disturb the loop.
    auto routines = std::move(routines_);
    routines_.clear();
    if (!routines.empty()) {
        auto& scheduler = RoutineScheduler::Current();
        for (auto& r : routines) scheduler.Stop(r);
    }
    // The list goes back with its capacity, unless a stop started new routines meanwhile:
    // pooled objects stop theirs on every return to the pool.
    if (routines_.empty()) {
        routines.clear();
        routines_.swap(routines);
    }
}

}  // namespace furrow
