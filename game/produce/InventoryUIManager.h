#pragma once
// Shows an inventory through one InventoryItemUI per item name: each starts with the current
// count before the first frame and then hears every change of its own item.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "game/produce/Inventory.h"
#include "game/produce/InventoryItemUI.h"

namespace furrow::Tamarind::Inventory {

class InventoryUIManager : public Component {
public:
    void Start() override;

    std::vector<Ref<InventoryItemUI>> inventoryItemUIs;

protected:
    virtual Inventory* m_inventory() const = 0;
    // Registers the UI under its item's name (names must be distinct) and initialises it.
    virtual void AddItemUI(InventoryItemUI* itemUI);
    virtual void OnUpdateValue(const std::string& itemName, int oldValue, int newValue,
                               furrow::Transform* originTransform);

    std::unordered_map<std::string, Ref<InventoryItemUI>> itemUIs;
};

}  // namespace furrow::Tamarind::Inventory
