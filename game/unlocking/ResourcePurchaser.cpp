/*
 * Buys bundles of produce from a seller, pays the reward into the connected player inventory and
 * sends a graphic flying from seller to purchaser. PurchaseItems walks the price entries and
 * passes those the seller holds enough of to AddResources, then judges by the seller's remaining
 * amount whether a sale took place. Only after a sale does SendSplash run and purchaseCount go up.
 * That count selects the multiplier for the next visit, so bundle sizes can change with the number
 * of sales.
 */
#include "game/unlocking/ResourcePurchaser.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/math/Numbers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/audio/VibrationManager.h"
#include "game/core/GameResources.h"
#include "game/core/RunStatistics.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/Pickup.h"
#include "game/produce/PickupGraphics.h"
#include "game/splash/SplashHandler.h"
#include "game/splash/SplashPosition_Transform.h"
#include "game/splash/SplashRotation_Vector3.h"
#include "game/splash/SplashScale_Vector3.h"

namespace furrow {

using Tamarind::Inventory::IInventory;

namespace {

// What one bundle of `info` moves and pays when the seller holds `amount`. Computed before
// anything moves, so that a bundle that cannot be paid for is refused whole: a bundle size
// of 0 (0 / 0) or a multiplier that is not finite would round to the most negative integer.
struct Bundle {
    int removed = 0;
    int reward = 0;
};
// On false the contents of out must not be used: removed may already be written when the reward
// turns out to be unusable.
bool PriceBundle(const ResourcePurchaser::PurchaseInfo& info, float multiplier, int amount,
                 Bundle& out) {
    if (info.purchaseCount <= 0 || !std::isfinite(multiplier)) return false;
    // A bundle of 10 at multiplier 1.5 wants 15. With 12 held it takes 12, and with a rewardCount
    // of 5 it pays 12 / 10 * 5 = 6, a reward for what is really removed.
    const float wanted = static_cast<float>(info.purchaseCount) * multiplier;
    // Clamped before rounding so that a very large bundle takes everything held.
    out.removed = RoundToInt(std::clamp(wanted, 0.0f, static_cast<float>(std::max(amount, 0))));
    const float reward = static_cast<float>(out.removed) / static_cast<float>(info.purchaseCount) *
                         static_cast<float>(info.rewardCount);
    out.reward = RoundToInt(reward);
    // A finite reward can still lie outside the range of int, so the rounded value is checked as
    // well.
    return std::isfinite(reward) && out.reward != INT32_MIN;
}

// Any missing link from item to prefab to Pickup gives null, which SendSplash takes as having
// nothing to fly.
PickupGraphics* GraphicsTemplateOf(const ScriptableInventoryItem* item) {
    GameObject* prefab = item ? item->PickupPrefab() : nullptr;
    Pickup* pickup = prefab ? prefab->GetComponent<Pickup>() : nullptr;
    return pickup ? pickup->Graphics() : nullptr;
}

}  // namespace

bool ResourcePurchaser::PurchaseItems(IInventory& sellerInventory, bool isPlayer) {
    // Read once before the loop, so every entry of this visit is priced with the same multiplier
    // although purchaseCount grows on the way.
    const float multiplier =
        purchaseCountMultiplierCurve.Evaluate(static_cast<float>(purchaseCount));
    bool purchased = false;
    for (size_t i = 0; i < purchaseInfos.size(); ++i) {
        const ScriptableInventoryItem* item = purchaseInfos[i].PurchaseItem();
        if (!item) continue;
        int amount = 0;
        // The entry's own purchaseCount is its bundle size, not the running count of this
        // purchaser. The threshold is the size without the multiplier: 10 held is enough for a
        // bundle of 10 even at multiplier 2, and PriceBundle then limits the 20 wanted to the 10
        // held.
        if (!sellerInventory.HasItem(*item, amount) || amount < purchaseInfos[i].purchaseCount)
            continue;
        AddResources(sellerInventory, multiplier, static_cast<int>(i), amount, isPlayer);
        // A purchase is what left the seller; a bundle that rounded to nothing is none.
        if (sellerInventory.GetItemAmount(*item) >= amount) continue;
        SendSplash(sellerInventory, static_cast<int>(i));
        ++purchaseCount;
        purchased = true;
    }
    return purchased;
}

void ResourcePurchaser::AddResources(IInventory& sellerInventory, float purchaseCountMultiplier,
                                     int i, int amount, bool isplayer) {
    if (i < 0 || static_cast<size_t>(i) >= purchaseInfos.size()) return;
    const PurchaseInfo& info = purchaseInfos[static_cast<size_t>(i)];
    Bundle bundle;
    if (!info.purchaseItem || !PriceBundle(info, purchaseCountMultiplier, amount, bundle)) return;
    // A bundle of 1 at multiplier 0.2 rounds to 0. Leaving here keeps the reward, the vibration
    // and the sound from going off without a sale.
    if (bundle.removed <= 0) return;
    // Taken before the removal so that the statistic records the real drop in the seller's stock.
    const int held = sellerInventory.GetItemAmount(*info.purchaseItem);
    sellerInventory.Remove(*info.purchaseItem, bundle.removed, nullptr);
    RunStatistics::ProduceSold(held - sellerInventory.GetItemAmount(*info.purchaseItem));
    // Never below nothing: a carried count behind the inventory must not turn negative.
    if (isplayer && PlayerResourceCount::HasResourceObject())
        PlayerResourceCount::SetValue(std::max(0, PlayerResourceCount::Value() - bundle.removed));
    Tamarind::Inventory::Inventory* receiver =
        playerInventory ? playerInventory->ConnectedInventory() : nullptr;
    if (receiver && info.rewardItem) {
        receiver->Add(info.rewardItem->ItemName(), bundle.reward, transform());
        // Only cash counts as earnings; a reward of another item type fails the cast and is not
        // recorded.
        if (dynamic_cast<const InventoryItem_Cash*>(info.rewardItem.Get())) RunStatistics::CashEarned(bundle.reward);
    }
    MonetizationTools::VibrationManager::HEAVY_CLICK();
    if (saleSound) saleSound->PlayClip();
}

void ResourcePurchaser::SendSplash(IInventory& sellerInventory, int i) {
    if (i < 0 || static_cast<size_t>(i) >= purchaseInfos.size()) return;
    SplashHandler* handler = SplashHandler::Instance();
    SplashData3D* position = purchasePositionSplashData.Get();
    Transform* from = sellerInventory.GetTransform();
    PickupGraphics* graphicsTemplate =
        GraphicsTemplateOf(purchaseInfos[static_cast<size_t>(i)].PurchaseItem());
    // Checked before Create, so no graphic is made that has nowhere to fly.
    if (!handler || !position || !from || !graphicsTemplate) return;
    PickupGraphics* graphic = PickupGraphics::Create(graphicsTemplate);
    if (!graphic) return;
    position->SetGraphic(graphic->gameObject());
    SplashObject3D* object = handler->Get3DSplashObject(position, transform());
    // The graphic already exists at this point and would stay in view without a splash object to
    // carry it.
    if (!object) {
        graphic->gameObject()->SetActive(false);
        return;
    }
    Transform* target = object->transform();
    // One splash at a time, from the block pool: a purchase flies on every visit.
    using Tamarind::Splash::MakeLerper;
    handler->StartSplash(MakeLerper<SplashPosition_Transform>(from, transform(), position->GetDuration(),
                                                              target, position),
                         object);
    if (SplashData3D* rotation = purchaseRotationSplashData.Get())
        handler->StartSplash(MakeLerper<SplashRotation_Vector3>(Vector3(0.0f), Vector3(0.0f),
                                                                rotation->GetDuration(), target, rotation),
                             object);
    if (SplashData3D* scale = purchaseScaleSplashData.Get())
        handler->StartSplash(MakeLerper<SplashScale_Vector3>(Vector3(0.0f), Vector3(0.0f),
                                                             scale->GetDuration(), target, scale),
                             object);
    graphic->SetDisableOnParentDisable(true);
}

}  // namespace furrow
