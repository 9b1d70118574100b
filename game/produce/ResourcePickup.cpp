#include "game/produce/ResourcePickup.h"

namespace furrow {

ResourcePickup* ResourcePickup::Create(ResourcePickup* pickupTemplate, int value, float radius) {
    if (!pickupTemplate) return nullptr;
    auto* pickup = pickupTemplate->Get<ResourcePickup>(true);
    if (!pickup) return nullptr;
    pickup->value = value;
    pickup->Initial(radius);
    return pickup;
}

void ResourcePickup::OnPickedUp(Tamarind::Inventory::IInventory* targetInventory,
                                Transform* pickedTr, bool playerPicked) {
    // Once per life: a vanishing or already collected pickup adds nothing.
    if (!gameObject()->ActiveSelf() || IsDeactivating() || !CanRaisePickUp()) return;
    Pickup::OnPickedUp(targetInventory, pickedTr, playerPicked);
    if (targetInventory && inventoryItem && value > 0)
        targetInventory->Add(*inventoryItem, value, pickedTr);
}

}  // namespace furrow
