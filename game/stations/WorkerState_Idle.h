#pragma once
// The worker's farm rests: the worker waits at its idle spot until the farm is ready again.
#include "game/stations/WorkerState.h"

namespace furrow {

class Transform;

class WorkerState_Idle : public WorkerState {
public:
    // Editor values.
    Ref<Transform> idlePosition;
    Ref<WorkerState> nextState;

    void Enter() override;
    void Execute() override;
};

}  // namespace furrow
