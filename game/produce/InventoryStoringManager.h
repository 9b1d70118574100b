#pragma once
// Keeps the inventory on its object in the key-value store as a compact JSON object from item
// name to count, in the inventory's order. Loads before any default-order component is created,
// so everything else sees the stored counts from its own creation on.
//
// A stored value that is not such an object is set aside under the key + ".corrupt", reported
// once on the engine log, and the inventory starts as if nothing had been stored. Negative
// counts read as 0.
#include <string>

#include "engine/scene/Component.h"
#include "game/produce/Inventory.h"

namespace furrow::Tamarind::Inventory {

class InventoryStoringManager : public Component {
public:
    int ExecutionOrder() const override { return -3000; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void Save();

    std::string inventoryPrefsKey;
    bool saveOnInventoryChanges = false;

protected:
    Ref<Inventory> m_inventory;
    // The stored value could not be read and the inventory started from nothing.
    bool recovered_ = false;

private:
    void Load();
    void SaveValueOnInventoryChanges(const std::string& itemName, int oldValue, int newValue,
                                     furrow::Transform* originTransform);
    bool subscribed_ = false;
};

}  // namespace furrow::Tamarind::Inventory
