/*
 * Connects an inventory's change event to a map of counters keyed by item name. Start and later
 * enables subscribe, disabling unsubscribes, and subscribedTo_ remembers which inventory was
 * joined so that the two stay paired. Subclasses supply the inventory and decide how counters are
 * made and removed.
 */
#include "game/hud/InventoryUIDisplayer_Base.h"

namespace furrow {

using Tamarind::Inventory::Inventory;

void InventoryUIDisplayer_Base::Start() {
    started_ = true;
    Subscribe();
}

void InventoryUIDisplayer_Base::OnEnable() {
    // The first enable comes before Start, which subscribes itself.
    if (started_) Subscribe();
}

void InventoryUIDisplayer_Base::OnDisable() {
    Unsubscribe();
}

void InventoryUIDisplayer_Base::Subscribe() {
    // Prevents a double registration. When no inventory is available the reference stays empty, so
    // the next enable tries again.
    if (subscribedTo_) return;
    Inventory* inventory = m_inventory();
    if (!inventory) return;
    inventory->ItemValueChangedEvent.Add(this, &InventoryUIDisplayer_Base::OnUpdateValue);
    subscribedTo_ = inventory;
}

void InventoryUIDisplayer_Base::Unsubscribe() {
    // Uses the remembered inventory, because m_inventory() may return a different one by now.
    if (Inventory* inventory = subscribedTo_.Get())
        inventory->ItemValueChangedEvent.Remove(this, &InventoryUIDisplayer_Base::OnUpdateValue);
    subscribedTo_.Reset();
}

InventoryUIItem* InventoryUIDisplayer_Base::CounterOf(const std::string& itemName) const {
    auto it = itemUIs.find(itemName);
    return it == itemUIs.end() ? nullptr : it->second.Get();
}

void InventoryUIDisplayer_Base::AddItemUI(InventoryUIItem* itemUI) {
    const Tamarind::Inventory::IInventoryItem* item = itemUI ? itemUI->InventoryItem() : nullptr;
    if (!item) return;
    const std::string& name = item->ItemName();
    if (!CounterOf(name)) itemUIs[name] = itemUI;
    int amount = 0;
    // The amount stays 0 when there is no inventory to ask.
    if (Inventory* inventory = m_inventory()) inventory->HasItem(name, amount);
    itemUI->OnInit(amount);
}

void InventoryUIDisplayer_Base::OnUpdateValue(const std::string& itemName, int oldValue,
                                              int newValue, Transform* originTransform) {
    if (InventoryUIItem* counter = CounterOf(itemName))
        counter->OnValueUpdated(oldValue, newValue, originTransform);
    else if (newValue != 0)
        CreateUIItems(itemName);
}

}  // namespace furrow
