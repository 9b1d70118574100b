/*
 * Awake hands the inventory found on this object to the shared handle, if one is set.
 */
#include "game/produce/ScriptableInventoryConnector.h"

namespace furrow::Tamarind::Inventory {

void ScriptableInventoryConnector::Awake() {
    if (ScriptableInventory* handle = scriptableInventory.Get())
        handle->SetConnectedInventory(GetComponent<Inventory>());
}

}  // namespace furrow::Tamarind::Inventory
