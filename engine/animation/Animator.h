#pragma once
// A minimal state machine over clips: an idle (default) state, and named triggers that lead
// from any state to a one-shot state, which plays its clip once and returns to idle when the
// clip ends. A trigger is taken at the next animation phase; one set while the animator is
// inactive is dropped, and deactivation clears pending triggers and returns to idle on the
// next enable.
//
// After the clips, every component on the animator's object whose type registers a method
// "OnAnimatorIK" gets it called with the layer index 0, once per animation phase.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/scene/Component.h"

namespace furrow {

template <class S>
class StructFields;

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;  // none: the state shows nothing
    static void Describe(StructFields<AnimatorState>& f);
};

struct AnimatorTrigger {
    std::string name;
    std::string state;  // the one-shot state it leads to
    static void Describe(StructFields<AnimatorTrigger>& f);
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTrigger> triggers;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // The current state's name; empty while inactive or without states.
    const std::string& CurrentState() const;
    bool IsInState(std::string_view name) const {
        return !states.empty() && CurrentState() == name;
    }
    AnimationClip* CurrentClip() const { return playback_.Clip(); }

    void OnEnable() override;
    void OnDisable() override;

    // The animation phase's step; AnimationSystem calls it.
    void Step(float deltaTime);

private:
    int FindState(std::string_view name) const;
    int FindTrigger(std::string_view name) const;
    void Enter(int state, bool oneShot);
    void EnterIdle();
    void RunIkPass();

    int current_ = -1;
    bool oneShot_ = false;
    std::vector<bool> pending_;  // per trigger
    ClipPlayback playback_;
    std::vector<Component*> ikReceivers_;
};

}  // namespace furrow
