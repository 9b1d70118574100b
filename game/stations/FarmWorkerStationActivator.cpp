/*
 * Takes money from a player standing at the station until its worker is paid for, then enables the
 * worker. Start links the station, visual and worker, and restores a finished purchase from the
 * saved sum. OnEnterTrigger checks the visitor and starts StationAction as a job on the worker,
 * which pays in instalments; leaving the trigger or disabling the station stops that job. The
 * saved sum, compared with the price, decides when the purchase is complete.
 */
#include "game/stations/FarmWorkerStationActivator.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/GameResources.h"
#include "game/produce/Inventory.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/stations/FarmWorkerStation.h"
#include "game/stations/StationVisual_Unlockable.h"
#include "game/stations/Worker.h"
#include "game/stations/WorkerState_Disabled.h"
#include "game/unlocking/MoneyPayer.h"

namespace furrow {

void FarmWorkerStationActivator::Start() {
    StationActivator_Base<>::Start();
    visual_Unlockable = dynamic_cast<StationVisual_Unlockable*>(stationVisual.Get());
    farmWorkerStation = dynamic_cast<FarmWorkerStation*>(station.Get());
    FarmWorkerStation* s = farmWorkerStation.Get();
    worker = s ? s->Value() : nullptr;
    Worker* w = worker.Get();
    if (!s || !w) return;
    w->HasActivated = s->HasUnlocked();
    if (WorkerState_Disabled* disabled = w->workerState_Disabled.Get()) {
        disabled->OnEnterToDisabledState().Add(this, &FarmWorkerStationActivator::OnWorkerEnteredDisabledState);
        // Remembered so that OnDestroy can unsubscribe from this very state without going through
        // the worker.
        listenedState_ = disabled;
    }
    // Listeners get what is still owed, not the full price: 60 paid of 100 announces 40.
    s->OnStart.Invoke(static_cast<float>(s->RemainingPrice()));
    if (StationVisual_Unlockable* visual = visual_Unlockable.Get())
        visual->SetUnlockValues(s->UnlockLevel(), s->HasUnlocked());
    // Hired again, not bought again: what was paid is what was saved.
    if (s->HasUnlocked()) w->EnableWorker();
}

void FarmWorkerStationActivator::OnDisable() {
    StationActivator_Base<>::OnDisable();
    // The paying routine runs on the worker but belongs to this station.
    if (Worker* w = worker.Get()) w->StopStationJob();
    // Also stops Update from counting stayTime any further.
    isPaying = false;
}

void FarmWorkerStationActivator::OnDestroy() {
    if (auto* disabled = dynamic_cast<WorkerState_Disabled*>(listenedState_.Get()))
        disabled->OnEnterToDisabledState().Remove(this, &FarmWorkerStationActivator::OnWorkerEnteredDisabledState);
}

void FarmWorkerStationActivator::Update() {
    if (isPaying) stayTime += Time::DeltaTime();
}

void FarmWorkerStationActivator::OnWorkerEnteredDisabledState() {
    FarmWorkerStation* s = farmWorkerStation.Get();
    if (!s) return;
    if (StationVisual_Unlockable* visual = visual_Unlockable.Get())
        visual->SetUnlockValues(s->UnlockLevel(), s->HasUnlocked());
    s->OnStart.Invoke(static_cast<float>(s->RemainingPrice()));
}

bool FarmWorkerStationActivator::IsPayer(Collider* other) const {
    // OnEnterTrigger dereferences the attached body right after this check, so the body test must
    // stay part of it.
    return other && IsInLayerMask(layer, other->Layer()) && other->CompareTag("Player") &&
           other->AttachedRigidbody();
}

bool FarmWorkerStationActivator::LevelReached() const {
    const FarmWorkerStation* s = farmWorkerStation.Get();
    // With no level resource the level counts as 1, so a station with unlockLevel 1 is open and
    // one with 2 is not.
    const int level = LevelNumber::HasResourceObject() ? LevelNumber::Value() : 1;
    return s && level >= s->UnlockLevel();
}

int FarmWorkerStationActivator::HeldCash() const {
    const Tamarind::Inventory::Inventory* held = inventory.Get();
    const InventoryItem_Cash* item = cash.Get();
    // A missing inventory or cash item counts as holding no money.
    return held && item ? held->GetItemAmount(item->ItemName()) : 0;
}

void FarmWorkerStationActivator::OnEnterTrigger(Collider* other) {
    FarmWorkerStation* s = farmWorkerStation.Get();
    Worker* w = worker.Get();
    MoneyPayer* payer = moneyPayer.Get();
    if (!s || !w || !payer || s->HasUnlocked()) return;
    if (!IsPayer(other) || !LevelReached()) return;
    // A body without an inventory pays nothing.
    inventory = other->AttachedRigidbody()->gameObject()->GetComponent<Tamarind::Inventory::Inventory>();
    if (!inventory) return;
    // HeldCash reads the inventory member, so this test must come after the assignment above. Only
    // a worker in its disabled state can be paid for.
    if (w->CurrentState() != w->workerState_Disabled.Get() || HeldCash() == 0) return;
    repeatActionTime = 0.0f;
    checkTriggerRate = rateCurve.Evaluate(0.0f);
    // Starts the visit's clock again, so the rate curve is followed from its beginning.
    stayTime = 0.0f;
    waitForSeconds = WaitForSeconds(checkTriggerRate);
    isPaying = true;
    waitForActivationTime = WaitForSeconds(activationTime);
    payer->SetInitials(inventory.Get(), inventory->transform(), s->Price());
    s->OnEnterStation.Invoke(s->ActivationTime());
    w->StartStationJob(StationAction());
}

Routine FarmWorkerStationActivator::StationAction() {
    for (;;) {
        FarmWorkerStation* s = farmWorkerStation.Get();
        Worker* w = worker.Get();
        MoneyPayer* payer = moneyPayer.Get();
        if (!s || !w || !payer) co_return;
        // Tested before the cash, so a player whose last coins complete the price still gets the
        // worker.
        if (s->HasUnlocked()) {
            w->HasActivated = true;
            w->EnableWorker();
            isPaying = false;
            s->AfterActivation.Invoke();
            co_return;
        }
        // Out of cash: the job ends with the partial sum saved, and a later visit with cash
        // carries on from there.
        if (HeldCash() <= 0) co_return;
        co_await waitForSeconds;
        // The rate read here sets the wait of the next pass; the first pass waits for the curve's
        // value at 0.
        checkTriggerRate = rateCurve.Evaluate(stayTime);
        waitForSeconds = WaitForSeconds(checkTriggerRate);
        const int paid = payer->PayMoney(s->PaidMoney(), stayTime);
        // Saved in the same step as the payment, with no co_await between them, so stopping the
        // job cannot separate the two.
        s->SetPaidMoney(s->PaidMoney() + paid);
        payinMoneyValue += paid;
        s->OnStationStay.Invoke(static_cast<float>(payinMoneyValue));
        co_await NextFrame();
    }
}

void FarmWorkerStationActivator::OnExitTrigger(Collider* other) {
    FarmWorkerStation* s = farmWorkerStation.Get();
    // Once the price is paid, walking away raises no exit event and leaves the worker's job alone.
    if (!s || s->HasUnlocked() || !IsPayer(other) || !LevelReached()) return;
    s->OnExitStation.Invoke();
    if (Worker* w = worker.Get()) w->StopStationJob();
    isPaying = false;
}

}  // namespace furrow
