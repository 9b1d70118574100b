/*
 * Drives to the silo, then starts a coroutine that watches the inventory while OnUpdate holds the
 * worker still. The two share hasInventoryEmptied: the coroutine sets it, and OnUpdate reads it to
 * change to idle. The unloading itself isn't done here.
 */
#include "game/stations/WorkerPickerState_SellResources.h"

#include "engine/scene/Transform.h"
#include "game/stations/WorkerPickerState_Idle.h"
#include "game/stations/Worker_Picker.h"

namespace furrow {

void WorkerPickerState_SellResources::OnEnter() {
    inventoryCheckerStarted = false;
    hasInventoryEmptied = false;
    hasReachedToResoucePurchaser = false;
    waitForSeconds = WaitForSeconds(0.5f);
}

void WorkerPickerState_SellResources::OnExit() {
    if (Worker_Picker* w = worker.Get()) w->CanMove = false;
    // A checker left running would write its result into the flags of the next visit.
    if (checker_) StopCoroutine(checker_);
    checker_ = Coroutine();
}

void WorkerPickerState_SellResources::OnUpdate() {
    Worker_Picker* w = worker.Get();
    if (!w) return;
    const Transform* silo = w->resourcePurchaserStation.Get();
    if (!hasReachedToResoucePurchaser) {
        // Without a silo it counts as arrived and waits where it stands.
        if (!silo || Reached(silo->Position(), 0.25f)) {
            w->CanMove = false;
            hasReachedToResoucePurchaser = true;
        } else {
            w->CanMove = true;
            w->Destination = silo->Position();
            w->Speed = w->linearSpeed;
            return;
        }
    }
    w->CanMove = false;
    // OnUpdate comes by on every update, but one checker per visit is enough.
    if (!inventoryCheckerStarted) {
        inventoryCheckerStarted = true;
        checker_ = StartCoroutine(InventoryChecker());
    }
    if (hasInventoryEmptied && w->state_Idle) w->ChangeState(w->state_Idle.Get());
}

Routine WorkerPickerState_SellResources::InventoryChecker() {
    while (!hasInventoryEmptied) {
        const Worker_Picker* w = worker.Get();
        // A worker that is gone ends the loop too.
        hasInventoryEmptied = !w || w->IsInventoryEmpty();
        co_await waitForSeconds;
    }
}

}  // namespace furrow
