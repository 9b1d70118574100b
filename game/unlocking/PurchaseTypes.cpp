/*
 * Publishes the purchaser, its board and the board's lines to the engine by name, pairing each
 * name with a member pointer. PurchaseInfo is a plain struct inside ResourcePurchaser rather than
 * a component, so it lists its own fields in Describe, while the three components are registered
 * by a function that does its work once.
 */
#include "game/unlocking/PurchaseTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/unlocking/PurchaseInfoDisplayer.h"
#include "game/unlocking/ResourcePurchaser.h"
#include "game/unlocking/ResourcePurchaserDisplayer.h"

namespace furrow {

// Names the fields of a single entry; the purchaseInfos field registered below holds a list of
// such entries. A new member of the struct needs a line here before it can be set by name.
void ResourcePurchaser::PurchaseInfo::Describe(StructFields<PurchaseInfo>& f) {
    f.Field("purchaseItem", &PurchaseInfo::purchaseItem)
        .Field("purchaseCount", &PurchaseInfo::purchaseCount)
        .Field("rewardItem", &PurchaseInfo::rewardItem)
        .Field("rewardCount", &PurchaseInfo::rewardCount);
}

void RegisterPurchaseTypes() {
    // Set before the registrations, so a second call returns without repeating them.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterComponent<ResourcePurchaser>("ResourcePurchaser")
        .Field("playerInventory", &ResourcePurchaser::playerInventory)
        .Field("saleSound", &ResourcePurchaser::saleSound)
        .Field("purchaseInfos", &ResourcePurchaser::purchaseInfos)
        .Field("purchaseCountMultiplierCurve", &ResourcePurchaser::purchaseCountMultiplierCurve)
        .Field("purchasePositionSplashData", &ResourcePurchaser::purchasePositionSplashData)
        .Field("purchaseRotationSplashData", &ResourcePurchaser::purchaseRotationSplashData)
        .Field("purchaseScaleSplashData", &ResourcePurchaser::purchaseScaleSplashData);
    RegisterComponent<PurchaseInfoDisplayer>("PurchaseInfoDisplayer")
        .Field("purchaseItemIcon", &PurchaseInfoDisplayer::purchaseItemIcon)
        .Field("purchaseItemCountText", &PurchaseInfoDisplayer::purchaseItemCountText)
        .Field("rewardItemIcon", &PurchaseInfoDisplayer::rewardItemIcon)
        .Field("rewardItemCountText", &PurchaseInfoDisplayer::rewardItemCountText);
    RegisterComponent<ResourcePurchaserDisplayer>("ResourcePurchaserDisplayer")
        .Field("resourcePurchaser", &ResourcePurchaserDisplayer::resourcePurchaser)
        .Field("purchaseInfoDisplayerPrefab",
               &ResourcePurchaserDisplayer::purchaseInfoDisplayerPrefab)
        .Field("columns", &ResourcePurchaserDisplayer::columns)
        .Field("lineStep", &ResourcePurchaserDisplayer::lineStep);
}

}  // namespace furrow
