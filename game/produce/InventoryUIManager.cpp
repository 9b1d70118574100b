/*
 * Connects item UIs to an inventory that a subclass supplies: Start subscribes and fills a lookup
 * by item name, through which later changes reach the matching UI.
 */
#include "game/produce/InventoryUIManager.h"

namespace furrow::Tamarind::Inventory {

void InventoryUIManager::Start() {
    Inventory* inventory = m_inventory();
    if (!inventory) return;
    inventory->ItemValueChangedEvent.Add(this, &InventoryUIManager::OnUpdateValue);
    for (const Ref<InventoryItemUI>& ui : inventoryItemUIs)
        if (ui) AddItemUI(ui.Get());
}

void InventoryUIManager::AddItemUI(InventoryItemUI* itemUI) {
    const IInventoryItem* item = itemUI->InventoryItem();
    Inventory* inventory = m_inventory();
    if (!item || !inventory) return;
    itemUIs[item->ItemName()] = itemUI;
    // Stays 0 when HasItem leaves it untouched, so the UI still gets a starting count.
    int count = 0;
    inventory->HasItem(item->ItemName(), count);
    itemUI->OnInit(count);
}

void InventoryUIManager::OnUpdateValue(const std::string& itemName, int oldValue, int newValue,
                                       furrow::Transform* originTransform) {
    auto it = itemUIs.find(itemName);
    // Changes to an item without a UI are ignored.
    if (it == itemUIs.end()) return;
    if (InventoryItemUI* ui = it->second.Get())
        ui->OnValueUpdated(oldValue, newValue, originTransform);
}

}  // namespace furrow::Tamarind::Inventory
