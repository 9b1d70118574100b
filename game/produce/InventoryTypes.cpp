/*
 * Makes the inventory classes known to the engine under string names, so that content can name a
 * type and set the members bound as fields. Assets are registered first, the item base ahead of
 * the kinds that inherit from it, then the components. All of it happens in one function that
 * takes effect on its first call only. A member without a Field entry cannot be set by name
 * through these registrations.
 */
#include "game/produce/InventoryTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/ui/SpriteFieldTraits.h"
#include "game/produce/InventoryItemProvider.h"
#include "game/produce/InventoryItem_Carrot.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/InventoryItem_Corn.h"
#include "game/produce/InventoryItem_Flower0.h"
#include "game/produce/InventoryItem_Flower1.h"
#include "game/produce/InventoryItem_SunFlower.h"
#include "game/produce/InventoryItem_Wheat.h"
#include "game/produce/InventoryUIManager.h"
#include "game/produce/PlayerInventory.h"
#include "game/produce/PlayerInventoryStoringManager.h"
#include "game/produce/ScriptableInventoryConnector.h"
#include "game/produce/WorkerInventory.h"

namespace furrow {

void RegisterInventoryTypes() {
    // The flag is set before the first registration, so a repeated call, even one made from inside
    // a registration, returns without registering a name twice.
    static bool done = false;
    if (done) return;
    done = true;
    using namespace Tamarind::Inventory;

    // The item kinds below share these fields through Inherit, so a field added here reaches them
    // all.
    RegisterAsset<ScriptableInventoryItem>("ScriptableInventoryItem")
        .Field("id", &ScriptableInventoryItem::id)
        .Field("defaultValue", &ScriptableInventoryItem::defaultValue)
        .Field("alwaysDisplayUI", &ScriptableInventoryItem::alwaysDisplayUI)
        .Field("icon", &ScriptableInventoryItem::icon)
        .Field("highlightedIcon", &ScriptableInventoryItem::highlightedIcon)
        .Field("pickupPrefab", &ScriptableInventoryItem::pickupPrefab);
    RegisterAsset<InventoryItem_Carrot>("InventoryItem_Carrot").Inherit<ScriptableInventoryItem>();
    RegisterAsset<InventoryItem_Corn>("InventoryItem_Corn").Inherit<ScriptableInventoryItem>();
    RegisterAsset<InventoryItem_Flower0>("InventoryItem_Flower0")
        .Inherit<ScriptableInventoryItem>();
    RegisterAsset<InventoryItem_Flower1>("InventoryItem_Flower1")
        .Inherit<ScriptableInventoryItem>();
    RegisterAsset<InventoryItem_SunFlower>("InventoryItem_SunFlower")
        .Inherit<ScriptableInventoryItem>();
    RegisterAsset<InventoryItem_Wheat>("InventoryItem_Wheat").Inherit<ScriptableInventoryItem>();
    // Unlike the other kinds, cash binds two fields of its own on top of the inherited ones.
    RegisterAsset<InventoryItem_Cash>("InventoryItem_Cash")
        .Inherit<ScriptableInventoryItem>()
        .Field("payingMoneyValueRange", &InventoryItem_Cash::payingMoneyValueRange)
        .Field("payingCashValueCurve", &InventoryItem_Cash::payingCashValueCurve);
    RegisterAsset<InventoryItemProvider>("InventoryItemProvider")
        .Field("scriptableItems", &InventoryItemProvider::scriptableItems);
    RegisterAsset<ScriptableInventory>("ScriptableInventory");

    RegisterComponent<Inventory>("Inventory");
    RegisterComponent<PlayerInventory>("PlayerInventory")
        .Field("inventoryItemProvider", &PlayerInventory::inventoryItemProvider);
    RegisterComponent<WorkerInventory>("WorkerInventory");
    RegisterComponent<InventoryStoringManager>("InventoryStoringManager")
        .Field("inventoryPrefsKey", &InventoryStoringManager::inventoryPrefsKey)
        .Field("saveOnInventoryChanges", &InventoryStoringManager::saveOnInventoryChanges);
    // Adds no field; the prefs key and the save flag come from the base registered just above.
    RegisterComponent<PlayerInventoryStoringManager>("PlayerInventoryStoringManager")
        .Inherit<InventoryStoringManager>();
    RegisterComponent<ScriptableInventoryConnector>("ScriptableInventoryConnector")
        .Field("scriptableInventory", &ScriptableInventoryConnector::scriptableInventory);
    // Only the list is bound: the name lookup itemUIs is filled from it in Start.
    RegisterComponent<InventoryUIManager>("InventoryUIManager")
        .Field("inventoryItemUIs", &InventoryUIManager::inventoryItemUIs);
    RegisterComponent<InventoryItemUI>("InventoryItemUI");
}

}  // namespace furrow
