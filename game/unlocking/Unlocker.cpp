/*
 * Runs a pay pad from waiting on an earlier spot, through taking coins, to revealing its object.
 * CheckForActivation picks between dormant, offered and finished, at start and again when the
 * previous spot reports. A vehicle entering the trigger starts the Paying coroutine, which stores
 * each coin as it is taken; leaving stops it. The last coin raises the level and leads through
 * OnUnlockAnimDone to Hide, whose report wakes the spots chained behind this one.
 */
#include "game/unlocking/Unlocker.h"

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/BoolPrefs.h"
#include "game/core/ComponentExtentions.h"
#include "game/core/GameResources.h"
#include "game/unlocking/CashArea.h"
#include "game/unlocking/LockSign.h"
#include "game/unlocking/MoneyPayer.h"
#include "game/vehicle/VehicleMovement.h"

namespace furrow {

// The order decides: an inactive object is Hidden whatever its flags say, and Dormant wins over
// Paying.
Unlocker::State Unlocker::CurrentState() const {
    if (!gameObject()->ActiveInHierarchy()) return State::Hidden;
    if (dormant_) return State::Dormant;
    return isPaying ? State::Paying : State::Offered;
}

void Unlocker::Awake() {
    // Decided once per save, before anyone asks whether the spot is paid: a save from before
    // the spot existed shows its free spot's flag (set at its first start) or a level gained,
    // and keeps what it had. The paid amount written either way marks the decision as made.
    if (!freeInOlderSaves || Prefs::HasKey("PaidPrice" + data.PrefsKey())) return;
    const bool olderSave = GetBool(data.PrefsKey(), false) ||
                           (LevelNumber::HasResourceObject() && LevelNumber::Value() > 1);
    // An older save at level 3 gets the full price written and so counts as paid; one at level 1
    // without the flag gets 0.
    data.SetPaidPrice(olderSave ? data.UnlockPrice() : 0);
}

void Unlocker::OnEnable() {
    // A spot already paid does not listen, so the previous spot's report cannot send it through
    // Hide a second time.
    if (Unlocker* previous = previouseUnlocker.Get(); previous && !IsUnlocked())
        previous->onUnlockedEvent.Add(this, &Unlocker::CheckForActivation);
    if (SimpleTrigger* t = trigger.Get()) {
        t->onTriggerEnterEvent.Add(this, &Unlocker::OnPlayerEnteredTrigger);
        t->onTriggerExitEvent.Add(this, &Unlocker::OnPlayerExitTrigger);
    }
}

void Unlocker::OnDisable() {
    // Whatever the state now: a spot paid since it was enabled must not stay on the list.
    if (Unlocker* previous = previouseUnlocker.Get())
        previous->onUnlockedEvent.Remove(this, &Unlocker::CheckForActivation);
    if (SimpleTrigger* t = trigger.Get()) {
        t->onTriggerEnterEvent.Remove(this, &Unlocker::OnPlayerEnteredTrigger);
        t->onTriggerExitEvent.Remove(this, &Unlocker::OnPlayerExitTrigger);
    }
    // Its routine ended with the object; nothing pays on its behalf any more.
    isPaying = false;
    vehicle = nullptr;
    Inventory = nullptr;
    coroutine = Coroutine();
}

void Unlocker::Start() {
    // Set here so that CurrentState is right before the full check has run.
    dormant_ = previouseUnlocker && !previouseUnlocker->IsUnlocked();
    ComponentExtentions::Invoke(this, [this] { CheckForActivation(); });
}

void Unlocker::Update() {
    // Time on the pad also grows while the vehicle is moving and no coin is taken.
    if (isPaying) stayTime += Time::DeltaTime();
}

void Unlocker::CheckForActivation() {
    const int level = data.UnlockLevel();
    // The second number is the level needed to pay: a spot that unlocks level 5 passes 5 and 4,
    // matching the test in OnPlayerEnteredTrigger.
    if (LockSign* sign = lockSign.Get()) sign->Set(level, level - 1);
    if (Unlocker* previous = previouseUnlocker.Get(); previous && !previous->IsUnlocked()) {
        dormant_ = true;
        if (LockSign* sign = lockSign.Get()) sign->Activate(true);
        if (priceTagObject) priceTagObject->SetActive(false);
        if (unlockedObject) unlockedObject->SetActive(data.Preview());
        return;
    }
    dormant_ = false;
    for (auto& object : myObjects)
        if (object) object->SetActive(true);
    // A free spot seen for the first time: the flag is stored and the object is revealed with no
    // payment.
    if (!data.IsObjectLockedByDefault() && !GetBool(data.PrefsKey(), false)) {
        SetBool(data.PrefsKey(), true);
        StartCoroutine(Hide());
        return;
    }
    // A spot locked by default passes with no flag stored, because that default is the fallback
    // value.
    if (!IsUnlocked() && (GetBool(data.PrefsKey(), data.IsObjectLockedByDefault()) || data.ShowUnlocker())) {
        Show();
        return;
    }
    // A spot paid in an earlier run ends here at scene start, so its object shows and its report
    // is raised again for this run's listeners.
    StartCoroutine(Hide());
}

void Unlocker::Show() {
    if (unlockedObject) unlockedObject->SetActive(data.Preview());
    if (iconPreview) iconPreview->gameObject()->SetActive(data.ShowIconPreviwe());
    SetBool(data.PrefsKey(), true);
    gameObject()->SetActive(true);
    ShowPrice();
    if (priceTagObject) priceTagObject->SetActive(true);
}

void Unlocker::ShowPrice() {
    if (TextMesh* text = priceText.Get()) text->SetText(std::to_string(RemainingPrice()));
}

Routine Unlocker::Hide() {
    if (unlockedObject) unlockedObject->SetActive(true);
    // The frame's wait lets components on the object just shown run their Start and append to the
    // report before it is raised.
    co_await NextFrame();
    ReportUnlocked();
    // Last, because deactivating the object ends its coroutines, this one included.
    gameObject()->SetActive(false);
}

void Unlocker::OnUnlockAnimDone() {
    ComponentExtentions::Invoke(this, [this] { StartCoroutine(Hide()); }, 0.1f);
}

bool Unlocker::HasCash() const {
    const Tamarind::Inventory::Inventory* inventory = Inventory.Get();
    return inventory && cashItemInfo && inventory->GetItemAmount(cashItemInfo->ItemName()) >= 1;
}

void Unlocker::OnPlayerEnteredTrigger(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    // Only a vehicle pays: a "Player" collider without a body, a vehicle or an inventory on
    // that body is not one, and is ignored.
    Rigidbody* body = other->AttachedRigidbody();
    VehicleMovement* visitor = body ? body->GetComponent<VehicleMovement>() : nullptr;
    auto* inventory = body ? body->GetComponent<Tamarind::Inventory::Inventory>() : nullptr;
    if (!visitor || !inventory) return;
    // Assigned before the test below, since HasCash reads this field.
    Inventory = inventory;
    // For unlock level 5 the player needs level 4. Without a level resource the test passes.
    const bool levelReached = !LevelNumber::HasResourceObject() || LevelNumber::Value() >= data.UnlockLevel() - 1;
    if (HasCash() && !IsUnlocked() && levelReached) {
        checkTriggerRate = data.RateCurve().Evaluate(0.0f);
        stayTime = 0.0f;
        vehicle = visitor;
        isPaying = true;
        if (MoneyPayer* payer = moneyPayer.Get())
            payer->SetInitials(inventory, visitor->transform(), data.UnlockPrice());
        // One routine per pad: a second entry restarts the visit instead of adding a payer.
        if (coroutine) StopCoroutine(coroutine);
        coroutine = StartCoroutine(Paying());
    }
    if (CashArea* area = cashArea.Get()) area->OnEnteredCashArea();
}

void Unlocker::OnPlayerExitTrigger(Collider* other) {
    if (!Inventory || !other || !other->gameObject()->CompareTag("Player")) return;
    // Once the price is reached the routine may still be waiting for the end of the frame, with
    // the level and the reveal to come. Stopping it here would lose both.
    if (IsUnlocked()) return;
    StopPaying();
    if (CashArea* area = cashArea.Get()) area->OnExitCashArea();
}

void Unlocker::StopPaying() {
    vehicle = nullptr;
    isPaying = false;
    Inventory = nullptr;
    if (coroutine) StopCoroutine(coroutine);
    coroutine = Coroutine();
}

Routine Unlocker::Paying() {
    if (data.PaidPrice() >= data.UnlockPrice() && !vehicle) co_return;
    MoneyPayer* payer = moneyPayer.Get();
    // Ends when the cash runs out or the price is reached; the code after the loop tells the two
    // apart.
    while (payer && HasCash() && !IsUnlocked()) {
        if (VehicleMovement* v = vehicle.Get(); v && v->IsMoving()) {
            // No coin while driving over the pad.
            co_await EndOfFrame();
            continue;
        }
        co_await WaitForSeconds(checkTriggerRate);
        // Asked again because the cash or the paid amount can change during the wait.
        if (!HasCash() || IsUnlocked()) break;
        // The first wait used the curve at 0, set on entry; from here the wait follows the time
        // spent on the pad.
        checkTriggerRate = data.RateCurve().Evaluate(stayTime);
        const int paid = data.PaidPrice();
        // Stored after every payment, so a visit broken off keeps its progress and the next one
        // goes on from there.
        data.SetPaidPrice(paid + payer->PayMoney(paid, stayTime));
        ShowPrice();
        co_await EndOfFrame();
    }
    if (!IsUnlocked()) {
        coroutine = Coroutine();
        co_return;
    }
    if (priceTagObject) priceTagObject->SetActive(false);
    if (HyperAudioEvent* sound = unlockSound.Get()) sound->PlayClip();
    if (LevelNumber::HasResourceObject()) LevelNumber::SetValue(LevelNumber::Value() + 1);
    // Must be set before Hide runs: the farm's handler reads it when the farm is shown and again
    // after the report.
    LevelNumber::HasJustLeveledUp = true;
    if (LockSign* sign = lockSign.Get()) sign->gameObject()->SetActive(false);
    coroutine = Coroutine();
    // With no cash area there is no shrink animation to wait for, so the closing step is called
    // directly.
    if (CashArea* area = cashArea.Get())
        area->PlayShrinkAnim();
    else
        OnUnlockAnimDone();
}

}  // namespace furrow
