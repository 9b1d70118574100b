#pragma once
// The worker works a farm in its seeded state with its waterer.
#include "game/stations/WorkerState_Working.h"

namespace furrow {

class Tool_Waterer;

class WorkerState_Watering : public WorkerState_Working {
public:
    // Editor value.
    Ref<Tool_Waterer> waterer;

    FarmState::StateEnum HandledState() const override { return FarmState::StateEnum::seeded; }
    Tool* StateTool() const override;
};

}  // namespace furrow
