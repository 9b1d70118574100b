#pragma once
// Points its ScriptableInventory at the inventory on its own object, before any default-order
// component is created.
#include "engine/scene/Component.h"
#include "game/produce/ScriptableInventory.h"

namespace furrow::Tamarind::Inventory {

class ScriptableInventoryConnector : public Component {
public:
    int ExecutionOrder() const override { return -3000; }
    void Awake() override;

    Ref<ScriptableInventory> scriptableInventory;
};

}  // namespace furrow::Tamarind::Inventory
