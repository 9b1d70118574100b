#include "game/produce/PlayerInventoryStoringManager.h"

#include "engine/platform/Prefs.h"
#include "game/produce/PlayerInventory.h"

namespace furrow {

void PlayerInventoryStoringManager::Awake() {
    InventoryStoringManager::Awake();
    if (Prefs::HasKey(inventoryPrefsKey)) return;
    auto* player = dynamic_cast<PlayerInventory*>(m_inventory.Get());
    if (!player || !player->inventoryItemProvider) return;
    for (const Ref<ScriptableInventoryItem>& item : player->inventoryItemProvider->scriptableItems)
        if (item) player->Add(item->id, item->defaultValue);
}

}  // namespace furrow
