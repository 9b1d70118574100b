/*
 * Lets callers pass an item kind instead of a name: each overload takes ItemName() and forwards to
 * the string version from the base inventory.
 */
#include "game/produce/PlayerInventory.h"

namespace furrow {

bool PlayerInventory::HasItem(const Tamarind::Inventory::IInventoryItem& item, int& amount) const {
    return HasItem(item.ItemName(), amount);
}

void PlayerInventory::Add(const Tamarind::Inventory::IInventoryItem& item, int amount,
                          Transform* originTransform) {
    Add(item.ItemName(), amount, originTransform);
    // Raised after the base call, so listeners read the amount as that call left it.
    OnInventoryUpdated.Invoke(true);
}

void PlayerInventory::Remove(const Tamarind::Inventory::IInventoryItem& item, int amount,
                             Transform* originTransform) {
    Remove(item.ItemName(), amount, originTransform);
    OnInventoryUpdated.Invoke(false);
}

int PlayerInventory::GetItemAmount(const Tamarind::Inventory::IInventoryItem& item) const {
    return GetItemAmount(item.ItemName());
}

}  // namespace furrow
