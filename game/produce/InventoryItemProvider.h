#pragma once
// The item kinds a player inventory knows, in the order their defaults are seeded.
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow {

class InventoryItemProvider : public Asset {
public:
    // The first kind with that exact id, or none.
    ScriptableInventoryItem* GetItem(const Tamarind::Inventory::IInventoryItem& item) const;
    ScriptableInventoryItem* GetItem(const std::string& id) const;

    std::vector<Ref<ScriptableInventoryItem>> scriptableItems;
};

}  // namespace furrow
