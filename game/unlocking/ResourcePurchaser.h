#pragma once
// Buys produce from a seller's inventory in bundles that grow with the purchase count and pays
// reward items into the player's inventory, with the purchaser as the origin (the HUD flies
// the coins from there). Each bundle flies as a produce graphic from the seller to here.
//
// Only what actually moves counts: an info whose bundle rounds to nothing, or whose numbers
// cannot give a reward (a bundle of 0, a multiplier that is not finite), moves nothing, pays
// nothing and is not a purchase.
#include "game/audio/HyperAudioEvent.h"
#include <vector>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "game/produce/IInventory.h"
#include "game/produce/ScriptableInventory.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "game/splash/SplashData3D.h"

namespace furrow {

template <class S>
class StructFields;

class ResourcePurchaser : public Component {
public:
    struct PurchaseInfo {
        Ref<ScriptableInventoryItem> purchaseItem;
        int purchaseCount = 1;  // units of produce per unit of price
        Ref<ScriptableInventoryItem> rewardItem;
        int rewardCount = 1;  // reward per bundle of purchaseCount units

        ScriptableInventoryItem* PurchaseItem() const { return purchaseItem.Get(); }
        int PurchaseCount() const { return purchaseCount; }
        ScriptableInventoryItem* RewardItem() const { return rewardItem.Get(); }
        int RewardCount() const { return rewardCount; }

        static void Describe(StructFields<PurchaseInfo>& f);
    };

    const std::vector<PurchaseInfo>& PurchaseInfos() const { return purchaseInfos; }
    // Purchases made since the last OnPurchaseDone.
    int PurchaseCount() const { return purchaseCount; }

    // Buys what it can from the seller once, every info in list order; true when at least one
    // bundle moved.
    virtual bool PurchaseItems(Tamarind::Inventory::IInventory& sellerInventory, bool isPlayer);
    // Moves one bundle of info i (amount is what the seller holds) and pays for it.
    virtual void AddResources(Tamarind::Inventory::IInventory& sellerInventory,
                              float purchaseCountMultiplier, int i, int amount, bool isplayer);
    virtual void SendSplash(Tamarind::Inventory::IInventory& sellerInventory, int i);
    void OnPurchaseDone() { purchaseCount = 0; }

    // Editor values.
    Ref<Tamarind::Inventory::ScriptableInventory> playerInventory;
    // Played for every bundle sold (optional).
    Ref<HyperAudioEvent> saleSound;
    std::vector<PurchaseInfo> purchaseInfos;
    Curve purchaseCountMultiplierCurve;
    Ref<SplashData3D> purchasePositionSplashData;
    Ref<SplashData3D> purchaseRotationSplashData;
    Ref<SplashData3D> purchaseScaleSplashData;

    int purchaseCount = 0;
};

}  // namespace furrow
