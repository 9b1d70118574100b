#pragma once
// An unlock spot: a pad in front of something locked. While the player's vehicle stands on
// the pad with cash, coins fly into it at a pace that speeds up, and the paid amount is stored
// after every coin. When the price is reached the level rises once, the pad shrinks away, the
// guarded object appears and the report tells every listener.
//
// A spot naming a previous one stays dormant (its lock sign up, no price) until that one
// reports. At every scene start, one frame after its first frame, the spot decides: a free or
// paid one hides and reports one frame later (so farms spawn their plants), a locked one shows
// its remaining price.
#include "game/audio/HyperAudioEvent.h"
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "game/core/SimpleTrigger.h"
#include "game/produce/Inventory.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/unlocking/UnlockReporter.h"

namespace furrow {

class CashArea;
class LockSign;
class MoneyPayer;
class VehicleMovement;

class Unlocker : public UnlockReporter {
public:
    enum class State { Dormant, Offered, Paying, Hidden };

    bool IsUnlocked() const { return data.IsUnlocked(); }
    int RemainingPrice() const { return data.RemainingPrice(); }
    State CurrentState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void CheckForActivation();
    virtual void Show();
    // The end of the pad's shrink clip: the spot hides and reports a little later.
    void OnUnlockAnimDone();

    // Editor values.
    Ref<InventoryItem_Cash> cashItemInfo;
    Ref<MoneyPayer> moneyPayer;
    Ref<Unlocker> previouseUnlocker;
    // Made active when the spot is offered or paid (pad, price tag); kept as a list so that
    // parts may live apart.
    std::vector<Ref<GameObject>> myObjects;
    // What the spot guards, made active once it is unlocked (or as a preview).
    Ref<GameObject> unlockedObject;
    Ref<SimpleTrigger> trigger;
    Ref<CashArea> cashArea;
    Ref<GameObject> priceTagObject;
    Ref<TextMesh> priceText;
    Ref<LockSign> lockSign;
    // Played when the price is reached (optional).
    Ref<HyperAudioEvent> unlockSound;
    Ref<SpriteRenderer> iconPreview;
    // What this spot guards was free before the spot existed: a save from then keeps it paid.
    bool freeInOlderSaves = false;

    float checkTriggerRate = 0.0f;
    float stayTime = 0.0f;
    bool isPaying = false;
    Ref<VehicleMovement> vehicle;
    Coroutine coroutine;
    Ref<Tamarind::Inventory::Inventory> Inventory;

protected:
    Routine Hide();

private:
    Routine Paying();
    void OnPlayerEnteredTrigger(Collider* other);
    void OnPlayerExitTrigger(Collider* other);
    bool HasCash() const;
    void ShowPrice();
    void StopPaying();

    bool dormant_ = false;
};

}  // namespace furrow
