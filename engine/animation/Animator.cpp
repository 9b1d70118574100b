/*
 * Runs the state machine by moving one playback between clips. SetTrigger only marks a trigger as
 * pending; Step takes it, enters the one-shot state, advances the clip, falls back to idle when
 * the clip ends and finally runs the IK calls. Events and IK methods can disable or destroy the
 * animator, so Step and RunIkPass check it again after calling out.
 */
#include "engine/animation/Animator.h"

#include <exception>

#include "engine/animation/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace furrow {

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindTrigger(std::string_view name) const {
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns a reference, so the empty case needs a string that outlives the call. The range check
// covers a state list that shrank after the state was entered.
const std::string& Animator::CurrentState() const {
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size())
               ? states[static_cast<size_t>(current_)].name
               : none;
}

void Animator::SetTrigger(const std::string& name) {
    if (!IsActiveAndEnabled()) return;
    int t = FindTrigger(name);
    if (t < 0) {
        log::EngineWarning("Animator on '" + gameObject()->Name() + "' has no trigger '" + name +
                           "'");
        return;
    }
    // The trigger list may have changed size since enabling; added entries start out not pending.
    pending_.resize(triggers.size(), false);
    pending_[static_cast<size_t>(t)] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    int t = FindTrigger(name);
    if (t >= 0 && static_cast<size_t>(t) < pending_.size())
        pending_[static_cast<size_t>(t)] = false;
}

// A one-shot state ignores its clip's Loop wrap, since a looping clip would never end and lead
// back to idle. A state of -1 or one without a clip leaves the playback stopped.
void Animator::Enter(int state, bool oneShot) {
    current_ = state;
    oneShot_ = oneShot;
    AnimationClip* c = state >= 0 ? states[static_cast<size_t>(state)].clip.Get() : nullptr;
    if (!c) {
        playback_.Stop();
        return;
    }
    playback_.Start(c, gameObject(), !oneShot && c->wrap == AnimationWrap::Loop);
}

// An unknown default state falls back to index 0 with a warning; with no states at all, -1 is
// entered and nothing plays.
void Animator::EnterIdle() {
    int idle = defaultState.empty() ? 0 : FindState(defaultState);
    if (idle < 0) {
        log::EngineWarning("Animator on '" + gameObject()->Name() + "' has no state '" +
                           defaultState + "'; idling in the first");
        idle = 0;
    }
    Enter(states.empty() ? -1 : idle, false);
}

void Animator::OnEnable() {
    pending_.assign(triggers.size(), false);
    EnterIdle();
    AnimationSystem::Enlist(this);
}

void Animator::OnDisable() {
    playback_.Stop();
    current_ = -1;
    pending_.assign(triggers.size(), false);
    AnimationSystem::Delist(this);
}

void Animator::Step(float deltaTime) {
    const Ref<Component> self(this);
    // The first pending trigger in list order is taken; any others wait for a later phase.
    for (size_t i = 0; i < pending_.size() && i < triggers.size(); ++i) {
        if (!pending_[i]) continue;
        // Cleared before the state lookup, so a trigger that leads nowhere is used up and warns
        // once per set; the search then goes on to the next pending one.
        pending_[i] = false;
        int s = FindState(triggers[i].state);
        if (s < 0) {
            log::EngineWarning("Animator on '" + gameObject()->Name() + "': trigger '" +
                               triggers[i].name + "' leads to no state '" + triggers[i].state +
                               "'");
            continue;
        }
        Enter(s, true);
        break;
    }
    // Covers a one-shot state without a clip: nothing would ever report its end, so idle is
    // entered in the same step.
    if (oneShot_ && !playback_.Active()) EnterIdle();
    if (playback_.Active()) {
        auto result = playback_.Advance(deltaTime, *this);
        // An event or an activation change inside Advance may have destroyed or disabled this
        // animator, so no member is used before this check.
        if (!self || !IsActiveAndEnabled()) return;
        // Idle starts here but is not advanced until the next step.
        if (result == ClipPlayback::Result::Ended && oneShot_) EnterIdle();
    }
    RunIkPass();
}

void Animator::RunIkPass() {
    const Ref<Component> self(this);
    ikReceivers_.clear();
    // Works on a copy of the component list, because a called method may add or remove components.
    for (const auto& c : gameObject()->Components()) ikReceivers_.push_back(c.get());
    for (Component* c : ikReceivers_) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        const TypeInfo* info = TypeRegistry::Instance().FindFor(*c);
        const MethodInfo* method = info ? info->FindMethod("OnAnimatorIK") : nullptr;
        if (!method) continue;
        try {
            method->invoke(*c, MethodArg(0));
        } catch (const std::exception& e) {
            // A failing method is logged, and the remaining components still get their call.
            log::EngineError(std::string("OnAnimatorIK failed: ") + e.what());
        }
        if (!self || !IsActiveAndEnabled()) return;
    }
}

}  // namespace furrow
