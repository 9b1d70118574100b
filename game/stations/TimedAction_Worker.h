#pragma once
// Lets a timed trigger wake a hired worker that waits in its disabled state.
#include "game/core/TimedAction.h"

namespace furrow {

class WorkerState_Disabled;

class TimedAction_Worker : public TimedAction {
public:
    // Editor value.
    Ref<WorkerState_Disabled> disabledState;

    bool CanRun() const override;
    void Run() override;
};

}  // namespace furrow
