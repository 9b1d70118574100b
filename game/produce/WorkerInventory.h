/*
 * Adapts the name-keyed inventory to the item-kind interface: each item-kind override takes the
 * kind's ItemName() and calls the base overload of the same name, so both ways of calling reach
 * the same counts.
 */
#pragma once
// A picker worker's inventory: the kit inventory reached by item kind, nothing more.
#include "game/produce/IInventory.h"
#include "game/produce/Inventory.h"

namespace furrow {

// The overrides below would hide the base overloads of the same names; the using declarations keep
// them callable.
class WorkerInventory : public Tamarind::Inventory::Inventory,
                        public Tamarind::Inventory::IInventory {
public:
    using Inventory::Add;
    using Inventory::GetItemAmount;
    using Inventory::HasItem;
    using Inventory::Remove;

    bool HasItem(const Tamarind::Inventory::IInventoryItem& item, int& amount) const override {
        return HasItem(item.ItemName(), amount);
    }
    void Add(const Tamarind::Inventory::IInventoryItem& item, int amount,
             Transform* originTransform) override {
        Add(item.ItemName(), amount, originTransform);
    }
    void Remove(const Tamarind::Inventory::IInventoryItem& item, int amount,
                Transform* originTransform) override {
        Remove(item.ItemName(), amount, originTransform);
    }
    int GetItemAmount(const Tamarind::Inventory::IInventoryItem& item) const override {
        return GetItemAmount(item.ItemName());
    }
    // ResourcePickup reads this to record whose collection it was.
    bool IsPlayer() const override { return false; }
    Transform* GetTransform() const override { return transform(); }
};

}  // namespace furrow
