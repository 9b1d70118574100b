#pragma once
// The handle through which objects made from templates reach the scene's player inventory.
// The connection is not content: it is made by the scene's connector each run.
#include "engine/content/Asset.h"
#include "game/produce/Inventory.h"

namespace furrow::Tamarind::Inventory {

class ScriptableInventory : public Asset {
public:
    Inventory* ConnectedInventory() const { return connectedInventory_.Get(); }
    void SetConnectedInventory(Inventory* inventory) { connectedInventory_ = inventory; }

private:
    Ref<Inventory> connectedInventory_;
};

}  // namespace furrow::Tamarind::Inventory
