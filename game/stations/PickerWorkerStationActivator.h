#pragma once
// Drives the silo: picker workers on it are emptied into the silo in growing bundles; the
// player on it receives the silo's stock in growing portions until the silo is empty or the
// carts are full. A player's transfer, once started, goes on after the player drives off.
#include "engine/math/Curve.h"
#include "engine/scene/LayerMask.h"
#include "game/produce/IInventory.h"
#include "game/stations/StationActivator_Base.h"
#include "game/stations/WorkerSiloHandler.h"

namespace furrow {

class PickerWorkerStationActivator
    : public StationActivator_Base<Ref<Tamarind::Inventory::IInventory>> {
public:
    using Visitor = Ref<Tamarind::Inventory::IInventory>;
    using StationActivator_Base<Visitor>::StationAction;

    void Start() override;
    void OnEnterTrigger(Collider* other) override;
    void OnExitTrigger(Collider* other) override;
    Routine StationAction(Visitor seller) override;
    virtual Routine TransferAction(Visitor player);

    // Whether a transfer to the player is running.
    bool IsTransferring() const { return transferring_; }

    // Editor values.
    LayerMask sellerLayer;
    LayerMask playerLayer;
    Curve timeBetweenPurchases;

    Ref<WorkerSiloHandler> workerSiloHandler;

private:
    void ForgetAbsentSellers();

    float playerRepeatActionTime = 0.0f;
    WaitForSeconds playerWaitForActivationTime{0.0f};
    WaitForSeconds playerWaitForRepeatTime{0.0f};
    bool transferring_ = false;
};

}  // namespace furrow
