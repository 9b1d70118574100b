/*
 * Turns trigger contacts into collected produce. A contact leads to AbsorbPickup, which either
 * collects at once or records the pickup in absorbingPickups and starts its flight; the flight's
 * callback then collects it and removes the record. That list decides what may still be collected:
 * an arrival not found in it is ignored, and OnDisable empties it by collecting whatever is left.
 */
#include "game/produce/PickupManager.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/audio/VibrationManager.h"
#include "game/produce/ResourcePickup.h"

namespace furrow {

using MonetizationTools::VibrationManager;

void PickupManager::Awake() {
    inventory = gameObject()->GetComponent<Tamarind::Inventory::IInventory>();
    if (onTriggerEnterListener)
        onTriggerEnterListener->OnTrigger().AddListener(this, &PickupManager::OnPickupTriggerEnter);
}

void PickupManager::OnDestroy() {
    if (onTriggerEnterListener)
        onTriggerEnterListener->OnTrigger().RemoveListener(this,
                                                           &PickupManager::OnPickupTriggerEnter);
}

void PickupManager::OnPickupTriggerEnter(Collider* other) {
    // A switched-off collector has already handed over what it held and takes nothing new.
    if (!other || !IsActiveAndEnabled()) return;
    // The pickup is looked up on the rigidbody's object, so its collider may sit on a child.
    Rigidbody* body = other->AttachedRigidbody();
    if (!body) return;
    if (auto* pickup = body->gameObject()->GetComponent<ResourcePickup>()) AbsorbPickup(pickup);
}

bool PickupManager::IsAbsorbing(const Pickup* pickup) const {
    return std::any_of(absorbingPickups.begin(), absorbingPickups.end(),
                       [pickup](const Ref<Pickup>& p) { return p.Get() == pickup; });
}

void PickupManager::AbsorbPickup(Pickup* pickup) {
    if (!pickup || IsAbsorbing(pickup) || pickup->IsBeingAbsorbed() || pickup->IsDeactivating() ||
        !pickup->CanAbsorb())
        return;
    // With no flight time the pickup is collected within this call and never enters the list.
    if (pickupAbsorbDuration <= 0.0f) {
        pickup->OnPickedUp(inventory, transform(), true);
        VibrationManager::CLICK();
        if (pickupSound) pickupSound->PlayClip();
        return;
    }
    // Recorded before the flight starts, because SendAbsorbSplash calls back at once when it has
    // nothing to fly with, and OnAbsorbPickUpDone ignores a pickup that is not listed.
    absorbingPickups.emplace_back(pickup);
    pickup->SetIsBeingAbsorbed(true);
    const Ref<PickupManager> self(this);
    pickup->SendAbsorbSplash(transform()->Position(), pickupAbsorbDuration, [self](Pickup* p) {
        if (PickupManager* manager = self.Get()) manager->OnAbsorbPickUpDone(p);
    });
}

void PickupManager::OnAbsorbPickUpDone(Pickup* pickup) {
    // Only flights this collector still waits for: one it already collected ends nowhere.
    if (!IsAbsorbing(pickup)) return;
    pickup->OnPickedUp(inventory, transform(), true);
    VibrationManager::CLICK();
    if (pickupSound) pickupSound->PlayClip();
    std::erase_if(absorbingPickups, [pickup](const Ref<Pickup>& p) { return p.Get() == pickup; });
}

void PickupManager::OnDisable() {
    // Swapped out first, so the list is already empty while OnPickedUp runs and the loop walks a
    // vector nothing else changes.
    std::vector<Ref<Pickup>> pending;
    pending.swap(absorbingPickups);
    // Collecting ends each flight too, so none of them arrives a second time.
    for (const Ref<Pickup>& pickup : pending)
        if (Pickup* p = pickup.Get()) p->OnPickedUp(inventory, transform(), true);
}

}  // namespace furrow
