#pragma once
// What payers, purchasers, pickups and the silo need of an inventory, by item kind.
#include "game/produce/IInventoryItem.h"

namespace furrow {
class Transform;
}

namespace furrow::Tamarind::Inventory {

class IInventory {
public:
    virtual ~IInventory() = default;
    virtual bool HasItem(const IInventoryItem& item, int& amount) const = 0;
    virtual void Add(const IInventoryItem& item, int amount,
                     furrow::Transform* originTransform) = 0;
    virtual void Remove(const IInventoryItem& item, int amount,
                        furrow::Transform* originTransform) = 0;
    virtual int GetItemAmount(const IInventoryItem& item) const = 0;
    virtual bool IsPlayer() const = 0;
    // The inventory's own transform.
    virtual furrow::Transform* GetTransform() const = 0;
};

}  // namespace furrow::Tamarind::Inventory
