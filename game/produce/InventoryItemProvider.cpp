/*
 * Finds an item kind by scanning the list in order; unset entries are skipped, and ids must match
 * exactly, letter case included.
 */
#include "game/produce/InventoryItemProvider.h"

namespace furrow {

ScriptableInventoryItem* InventoryItemProvider::GetItem(
    const Tamarind::Inventory::IInventoryItem& item) const {
    return GetItem(item.ItemName());
}

ScriptableInventoryItem* InventoryItemProvider::GetItem(const std::string& id) const {
    for (const Ref<ScriptableInventoryItem>& entry : scriptableItems)
        if (entry && entry->id == id) return entry.Get();
    return nullptr;
}

}  // namespace furrow
