#include "game/produce/PlayerInventoryStoringManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Prefs.h"
#include "game/core/GameResources.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/PlayerInventory.h"

namespace furrow {

void PlayerInventoryStoringManager::Awake() {
    InventoryStoringManager::Awake();
    if (Prefs::HasKey(inventoryPrefsKey)) return;
    auto* player = dynamic_cast<PlayerInventory*>(m_inventory.Get());
    if (!player || !player->inventoryItemProvider) return;
    for (const Ref<ScriptableInventoryItem>& item : player->inventoryItemProvider->scriptableItems)
        if (item) player->Add(item->id, item->defaultValue);
    // The carried count counts the produce held: after a recovery it must not keep claiming
    // cargo the inventory lost (or the carts would stay full of nothing).
    if (recovered_ && PlayerResourceCount::HasResourceObject()) {
        int carried = 0;
        for (const Ref<ScriptableInventoryItem>& item : player->inventoryItemProvider->scriptableItems)
            if (item && !dynamic_cast<InventoryItem_Cash*>(item.Get()) && item->defaultValue > 0)
                carried += item->defaultValue;
        if (PlayerResourceCount::Value() != carried) {
            log::EngineWarning("the carried count was " + std::to_string(PlayerResourceCount::Value()) +
                               " for a recovered inventory; set it to " + std::to_string(carried));
            PlayerResourceCount::SetValue(carried);
        }
    }
}

}  // namespace furrow
