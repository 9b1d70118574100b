/*
 * Registers the HUD components under the names content uses, together with their editable fields
 * and base types. The core kit comes first because the counters inherit from its pooled base, and
 * within this function each base is registered ahead of the type that inherits it. A static flag
 * lets the function be called repeatedly while the registration runs once.
 */
#include "game/hud/HudTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/core/CoreKitTypes.h"
#include "game/hud/CashUIManager.h"
#include "game/hud/InventoryUIDisplayer.h"
#include "game/hud/InventoryUIDisplayer_Base.h"
#include "game/hud/InventoryUIItem.h"
#include "game/hud/InventoryUIItemDisplayer.h"

namespace furrow {

void RegisterHudTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreKitTypes();  // the pooled base

    // Registered without fields of its own; it is here so that the row below can name it as its
    // base.
    RegisterComponent<InventoryUIDisplayer_Base>("InventoryUIDisplayer_Base");
    RegisterComponent<InventoryUIDisplayer>("InventoryUIDisplayer")
        .Inherit<InventoryUIDisplayer_Base>()
        .Field("itemsToDiplay", &InventoryUIDisplayer::itemsToDiplay)
        .Field("uiDisplayerPrefab", &InventoryUIDisplayer::uiDisplayerPrefab)
        .Field("inventoryItemProvider", &InventoryUIDisplayer::inventoryItemProvider)
        .Field("scriptableInventory", &InventoryUIDisplayer::scriptableInventory)
        .Field("splashData", &InventoryUIDisplayer::splashData)
        .Field("spacing", &InventoryUIDisplayer::spacing);
    // A middle link in the chain: the concrete counter inherits this type, which in turn inherits
    // the pooled base.
    RegisterComponent<InventoryUIItem>("InventoryUIItem").Inherit<PooledMonobehaviour>();
    RegisterComponent<InventoryUIItemDisplayer>("InventoryUIItemDisplayer")
        .Inherit<InventoryUIItem>()
        .Field("valueText", &InventoryUIItemDisplayer::valueText)
        .Field("myIcon", &InventoryUIItemDisplayer::myIcon)
        .Field("myAnimation", &InventoryUIItemDisplayer::myAnimation);
    RegisterComponent<CashUIManager>("CashUIManager").Field("amountTxt", &CashUIManager::amountTxt);
}

}  // namespace furrow
