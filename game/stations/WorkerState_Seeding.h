#pragma once
// The worker works a farm in its empty state with its seeder.
#include "game/stations/WorkerState_Working.h"

namespace furrow {

class Tool_Seeder;

class WorkerState_Seeding : public WorkerState_Working {
public:
    // Editor value.
    Ref<Tool_Seeder> seeder;

    FarmState::StateEnum HandledState() const override { return FarmState::StateEnum::empty; }
    Tool* StateTool() const override;
};

}  // namespace furrow
