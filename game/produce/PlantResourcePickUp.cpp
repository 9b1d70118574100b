/*
 * Collects plant produce into an inventory and keeps the player's carried count in step, with
 * fullness deciding what is added.
 */
#include "game/produce/PlantResourcePickUp.h"

#include "game/core/GameResources.h"

namespace furrow {

bool PlantResourcePickUp::IsPlayerFull() {
    // Until both values are registered there is no limit to compare with, so nothing counts as
    // full.
    if (!PlayerResourceCount::HasResourceObject() || !PlayerMaxCapacity::HasResourceObject())
        return false;
    return PlayerResourceCount::IsResourceFull();
}

bool PlantResourcePickUp::CanAbsorb() const {
    return !IsPlayerFull();
}

void PlantResourcePickUp::OnPickedUp(Tamarind::Inventory::IInventory* targetInventory,
                                     Transform* pickedTr, bool playerPicked) {
    // Once per life: a vanishing or already collected pickup adds nothing.
    if (!gameObject()->ActiveSelf() || IsDeactivating() || !CanRaisePickUp()) return;
    // Read once, so adding cannot change the answer for the later check. With 9 carried of 10 and
    // a value of 3 it is false, and all 3 are added, past the capacity.
    const bool full = IsPlayerFull();
    const bool adds = targetInventory && inventoryItem && value > 0 && (!playerPicked || !full);
    if (adds) targetInventory->Add(*inventoryItem, value, pickedTr);
    SetCollected(adds ? value : 0, adds && targetInventory->IsPlayer());
    if (playerPicked && value > 0 && !full && targetInventory && targetInventory->IsPlayer() &&
        PlayerResourceCount::HasResourceObject())
        PlayerResourceCount::SetValue(PlayerResourceCount::Value() + value);
    RaisePickUpEvent();
    FinishPickedUp();
}

}  // namespace furrow
