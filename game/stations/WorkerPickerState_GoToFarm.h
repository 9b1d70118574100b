#pragma once
// Drives to the target farm until the worker's trigger enters that farm's volume (or it stands
// on the farm's position), then starts picking.
#include "engine/physics/Collider.h"
#include "game/core/SimpleTrigger.h"
#include "game/stations/WorkerPickerState.h"

namespace furrow {

class WorkerPickerState_GoToFarm : public WorkerPickerState {
public:
    // Editor value: the trigger on the worker.
    Ref<SimpleTrigger> simpleTrigger;

    void OnEnterredTrigger(Collider* other);
    void OnDestroy() override;

protected:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    void Unsubscribe();

    bool hasReachedToFarm = false;
    Ref<SimpleTrigger> subscribed_;
};

}  // namespace furrow
