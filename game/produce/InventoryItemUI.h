/*
 * Three pure virtual hooks: one names the item shown, one takes a starting value, and one takes
 * old and new values, enough to tell gains from losses.
 */
#pragma once
// One item's counter, driven by an InventoryUIManager.
#include "engine/scene/Component.h"
#include "game/produce/IInventoryItem.h"

namespace furrow {
class Transform;
}

namespace furrow::Tamarind::Inventory {

class InventoryItemUI : public Component {
public:
    virtual const IInventoryItem* InventoryItem() const = 0;
    virtual void OnValueUpdated(int oldValue, int newValue, furrow::Transform* originTransform) = 0;
    virtual void OnInit(int itemValue) = 0;
};

}  // namespace furrow::Tamarind::Inventory
