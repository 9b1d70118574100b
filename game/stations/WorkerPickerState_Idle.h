#pragma once
// Wanders between random patrol points until a farm has produce lying on it that the player is
// not working; then heads there.
#include "game/stations/WorkerPickerState.h"

namespace furrow {

class Transform;

class WorkerPickerState_Idle : public WorkerPickerState {
public:
    Transform* PatrolPoint() const { return patrolPoint.Get(); }

protected:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    bool hasPickedPoint = false;
    Ref<Transform> patrolPoint;
};

}  // namespace furrow
