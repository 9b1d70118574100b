#pragma once
// The worker works a farm in its watered state with its harvester.
#include "game/stations/WorkerState_Working.h"

namespace furrow {

class Tool_Harvester;

class WorkerState_Harvesting : public WorkerState_Working {
public:
    // Editor value.
    Ref<Tool_Harvester> harvester;

    FarmState::StateEnum HandledState() const override { return FarmState::StateEnum::watered; }
    Tool* StateTool() const override;
};

}  // namespace furrow
