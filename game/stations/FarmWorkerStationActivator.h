#pragma once
// Takes the worker's price from the player, coin by coin at the rate curve's pace while the
// vehicle stays on the station (moving or not), over as many visits as it takes; the sum paid
// is saved with every coin. Once paid, the worker is hired, at once and at every start.
#include "engine/math/Curve.h"
#include "engine/scene/LayerMask.h"
#include "engine/time/Routine.h"
#include "game/stations/StationActivator_Base.h"

namespace furrow {

class FarmWorkerStation;
class InventoryItem_Cash;
class MoneyPayer;
class StationVisual_Unlockable;
class Worker;
namespace Tamarind::Inventory {
class Inventory;
}

class FarmWorkerStationActivator : public StationActivator_Base<Worker*> {
public:
    // Editor values.
    LayerMask layer;
    Ref<InventoryItem_Cash> cash;
    Ref<MoneyPayer> moneyPayer;
    Curve rateCurve;

    void OnEnterTrigger(Collider* other) override;
    void OnExitTrigger(Collider* other) override;
    Routine StationAction() override;

    bool IsPaying() const { return isPaying; }
    int PayinMoneyValue() const { return payinMoneyValue; }
    FarmWorkerStation* Station() const { return farmWorkerStation.Get(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The layer, the "Player" tag and an attached body: the inventory sits on the body.
    bool IsPayer(Collider* other) const;
    bool LevelReached() const;
    int HeldCash() const;
    void OnWorkerEnteredDisabledState();

    Ref<Worker> worker;
    Ref<FarmWorkerStation> farmWorkerStation;
    Ref<StationVisual_Unlockable> visual_Unlockable;
    Ref<Tamarind::Inventory::Inventory> inventory;
    int payinMoneyValue = 0;
    float checkTriggerRate = 0.0f;
    float stayTime = 0.0f;
    bool isPaying = false;
    WaitForSeconds waitForSeconds{0.0f};
    // The disabled state listened to, so that destruction leaves the same one.
    Ref<Component> listenedState_;
};

}  // namespace furrow
