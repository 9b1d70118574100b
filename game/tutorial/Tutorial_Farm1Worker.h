#pragma once
// Points at a farm worker's station, a little after the player can first afford the worker,
// until the worker is hired. A worker hired before that ends the step with no pointer.
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/PlayerInventory.h"
#include "game/stations/FarmWorkerStation.h"
#include "game/tutorial/TutorialBase.h"
#include "game/unlocking/Unlocker.h"

namespace furrow {

class Tutorial_Farm1Worker : public TutorialBase {
public:
    Ref<InventoryItem_Cash> cash;
    Ref<PlayerInventory> playerInventory;
    Ref<FarmWorkerStation> farmWorkerStation;
    Ref<Unlocker> targetFarmUnlocker;
    int reqCash = 0;
    float delay = 0.0f;  // seconds

    Routine TutorialProcess() override;
    // The worker's farm is there and the player holds reqCash.
    virtual bool CanBuyWorker() const;

protected:
    bool Hired() const;
    // The later farms' rule: also the level the station opens at, and not hired yet.
    bool CanBuyLaterWorker() const;
    // The later farms' process: it also runs nested in the silo step, outside the manager, so
    // it stores itself as done.
    Routine LaterWorkerProcess();
};

}  // namespace furrow
