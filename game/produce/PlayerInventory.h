#pragma once
// The vehicle's inventory. Adds and removes by item kind also tell OnInventoryUpdated (true for
// an add, false for a removal, even one that was refused).
#include "engine/scene/Delegate.h"
#include "game/produce/IInventory.h"
#include "game/produce/Inventory.h"
#include "game/produce/InventoryItemProvider.h"

namespace furrow {

class PlayerInventory : public Tamarind::Inventory::Inventory,
                        public Tamarind::Inventory::IInventory {
public:
    using Inventory::Add;
    using Inventory::GetItemAmount;
    using Inventory::HasItem;
    using Inventory::Remove;

    bool HasItem(const Tamarind::Inventory::IInventoryItem& item, int& amount) const override;
    void Add(const Tamarind::Inventory::IInventoryItem& item, int amount,
             Transform* originTransform) override;
    void Remove(const Tamarind::Inventory::IInventoryItem& item, int amount,
                Transform* originTransform) override;
    int GetItemAmount(const Tamarind::Inventory::IInventoryItem& item) const override;
    bool IsPlayer() const override { return true; }
    Transform* GetTransform() const override { return transform(); }

    Ref<InventoryItemProvider> inventoryItemProvider;
    Delegate<bool> OnInventoryUpdated;
};

}  // namespace furrow
