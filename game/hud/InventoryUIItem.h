#pragma once
// One counter of an inventory row. Pooled: hiding it hands it back to its template's pool.
#include "game/core/PooledMonobehaviour.h"
#include "game/produce/IInventoryItem.h"

namespace furrow {

class Transform;

class InventoryUIItem : public PooledMonobehaviour {
public:
    virtual const Tamarind::Inventory::IInventoryItem* InventoryItem() const = 0;
    virtual void OnValueUpdated(int oldValue, int newValue, Transform* originTransform) = 0;
    virtual void OnInit(int itemValue) = 0;
    virtual void SetVisibility(bool isVisible) = 0;
    // The flying icon sent for an increase has arrived.
    virtual void OnUISplashRecieved() = 0;
    // Where the flying icon lands: the whole counter unless a part of it fits better.
    virtual Transform* SplashTarget() { return transform(); }
};

}  // namespace furrow
