#pragma once
// Keeps one counter per shown item kind of an inventory, by item name, and forwards the
// inventory's changes to them. It listens only while enabled; a subclass that wants to catch
// up with changes made while it was disabled does so in its OnEnable.
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "game/hud/InventoryUIItem.h"
#include "game/produce/Inventory.h"

namespace furrow {

class InventoryUIDisplayer_Base : public Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual Tamarind::Inventory::Inventory* m_inventory() const = 0;
    virtual void CreateAllUIItems() = 0;
    virtual void CreateUIItems(const std::string& itemName) = 0;
    // Registers the counter under its item's name (a name already there keeps its counter) and
    // initialises it with the inventory's current amount.
    virtual void AddItemUI(InventoryUIItem* itemUI);
    virtual void RemoveItemUI(InventoryUIItem* itemUI) = 0;
    // Updates the name's counter, or creates one for a non-zero value.
    virtual void OnUpdateValue(const std::string& itemName, int oldValue, int newValue,
                               Transform* originTransform);

    // The live counter of the name, or none.
    InventoryUIItem* CounterOf(const std::string& itemName) const;
    bool Started() const { return started_; }

    std::unordered_map<std::string, Ref<InventoryUIItem>> itemUIs;

private:
    void Subscribe();
    void Unsubscribe();

    Ref<Tamarind::Inventory::Inventory> subscribedTo_;
    bool started_ = false;
};

}  // namespace furrow
