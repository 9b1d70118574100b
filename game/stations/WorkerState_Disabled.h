#pragma once
// The worker is not working: it drives to its idle spot and shows its free sign there. Enable
// sends it to the state that handles whatever its farm needs now.
#include "engine/scene/Delegate.h"
#include "game/stations/WorkerState.h"

namespace furrow {

class GameObject;
class Transform;

class WorkerState_Disabled : public WorkerState {
public:
    // Editor values.
    Ref<Transform> idlePosition;
    Ref<WorkerState> emptyState;
    Ref<WorkerState> seededState;
    Ref<WorkerState> wateredState;
    Ref<WorkerState> restingState;
    Ref<GameObject> freeSignObject;

    // Raised on every entry into this state; cleared when this component is disabled.
    Delegate<>& OnEnterToDisabledState() { return onEnterToDisabledState_; }

    // Leaves this state for the one matching the farm's state; only while this is current.
    void Enable();

    void Enter() override;
    void Exit() override;
    void Start() override;
    void OnDisable() override;

private:
    Delegate<> onEnterToDisabledState_;
};

}  // namespace furrow
