#pragma once
// Drives to the silo and waits on it until the silo has taken everything it carries (checked
// every half second), then goes back to wandering.
#include "engine/time/Routine.h"
#include "game/stations/WorkerPickerState.h"

namespace furrow {

class WorkerPickerState_SellResources : public WorkerPickerState {
public:
    bool HasReached() const { return hasReachedToResoucePurchaser; }

protected:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    Routine InventoryChecker();

    bool inventoryCheckerStarted = false;
    bool hasInventoryEmptied = false;
    bool hasReachedToResoucePurchaser = false;
    WaitForSeconds waitForSeconds{0.5f};
    Coroutine checker_;
};

}  // namespace furrow
