/*
 * Takes a pickup from the template's pool, and on collection credits its value to the collecting
 * inventory.
 */
#include "game/produce/ResourcePickup.h"

namespace furrow {

ResourcePickup* ResourcePickup::Create(ResourcePickup* pickupTemplate, int value, float radius) {
    if (!pickupTemplate) return nullptr;
    auto* pickup = pickupTemplate->Get<ResourcePickup>(true);
    if (!pickup) return nullptr;
    pickup->value = value;
    // A pooled instance may still hold the result of its previous life.
    pickup->SetCollected(0, false);
    pickup->Initial(radius);
    return pickup;
}

void ResourcePickup::OnPickedUp(Tamarind::Inventory::IInventory* targetInventory,
                                Transform* pickedTr, bool playerPicked) {
    // Once per life: a vanishing or already collected pickup adds nothing.
    if (!gameObject()->ActiveSelf() || IsDeactivating() || !CanRaisePickUp()) return;
    // Without an inventory, an item kind or a positive value, the pickup is still collected but
    // credits nothing and records 0.
    const bool adds = targetInventory && inventoryItem && value > 0;
    SetCollected(adds ? value : 0, adds && targetInventory->IsPlayer());
    Pickup::OnPickedUp(targetInventory, pickedTr, playerPicked);
    if (adds) targetInventory->Add(*inventoryItem, value, pickedTr);
}

}  // namespace furrow
