#pragma once
// What the seeding, watering and harvesting states share: patrol the farm with the tool for
// the farm state they handle, and hand over to nextState once the farm has moved on.
#include "game/farming/FarmState.h"
#include "game/stations/WorkerState.h"

namespace furrow {

class Tool;

class WorkerState_Working : public WorkerState {
public:
    // Editor value.
    Ref<WorkerState> nextState;

    virtual FarmState::StateEnum HandledState() const = 0;
    // The state's own tool, taken when the worker has none of the kind the farm calls for.
    virtual Tool* StateTool() const = 0;

    void Enter() override;
    void Execute() override;
    void Exit() override;
};

}  // namespace furrow
