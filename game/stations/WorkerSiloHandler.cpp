/*
 * Moves produce through the silo in two separate steps: AddResources takes it from a seller into
 * the stock, and TransferResoucesToPlayer passes it from the stock to the player. Both size their
 * moves with Portion and book them in the static ProduceLedger. transferedResourceCount carries
 * the progress along the multiplier curve from one call to the next, until OnTransferDone sets it
 * back to zero.
 */
#include "game/stations/WorkerSiloHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Numbers.h"
#include "game/core/GameResources.h"
#include "game/produce/Inventory.h"
#include "game/produce/ProduceLedger.h"

namespace furrow {

using Tamarind::Inventory::IInventory;

namespace {
// round(count × multiplier), nearest with halves to even, within [0, amount]; 0 for numbers
// that give no portion.
int Portion(float wanted, int amount) {
    // A NaN would pass through the clamp, and converting it to an int is undefined.
    if (!std::isfinite(wanted)) return 0;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With an amount of 10, a wanted 2.5 gives 2 and a wanted 12 gives 10.
    return RoundToInt(std::clamp(wanted, 0.0f, static_cast<float>(std::max(amount, 0))));
}
}  // namespace

void WorkerSiloHandler::Awake() {
    ResourcePurchaser::Awake();
    ProduceLedger::Reset();
}

// The amount caps the move and isn't compared with the seller's inventory here, so the caller must
// pass what the seller holds.
void WorkerSiloHandler::AddResources(IInventory& sellerInventory, float purchaseCountMultiplier,
                                     int i, int amount, bool /*isplayer*/) {
    if (i < 0 || static_cast<size_t>(i) >= purchaseInfos.size()) return;
    const PurchaseInfo& info = purchaseInfos[static_cast<size_t>(i)];
    Tamarind::Inventory::Inventory* stock = myInventory.Get();
    if (!info.purchaseItem || !stock) return;
    const int removed =
        Portion(static_cast<float>(info.purchaseCount) * purchaseCountMultiplier, amount);
    if (removed <= 0) return;
    sellerInventory.Remove(*info.purchaseItem, removed, nullptr);
    stock->Add(info.purchaseItem->id, removed, transform());
    ProduceLedger::unloadedAtSilo += removed;
}

bool WorkerSiloHandler::TransferResoucesToPlayer() {
    Tamarind::Inventory::Inventory* stock = myInventory.Get();
    Tamarind::Inventory::Inventory* player =
        playerInventory ? playerInventory->ConnectedInventory() : nullptr;
    if (!stock || !player || !PlayerResourceCount::HasResourceObject()) return false;
    // Read once, so all items in this step share one multiplier.
    const float m =
        purchaseCountMultiplierCurve.Evaluate(static_cast<float>(transferedResourceCount));
    bool handed = false;
    for (const PurchaseInfo& info : purchaseInfos) {
        const ScriptableInventoryItem* item = info.PurchaseItem();
        int amount = 0;
        if (!item || !stock->HasItem(item->id, amount) || amount <= 0) continue;
        int n = Portion(m, amount);
        // Never past the capacity: the portion that would overfill is cut to what still fits.
        if (PlayerMaxCapacity::HasResourceObject())
            n = std::min(n, std::max(0, PlayerMaxCapacity::Value() - PlayerResourceCount::Value()));
        if (n <= 0) continue;
        player->Add(item->id, n, transform());
        PlayerResourceCount::SetValue(PlayerResourceCount::Value() + n);
        stock->Remove(item->id, n, nullptr);
        ProduceLedger::handedFromSilo += n;
        // Counts items handed, not units or calls.
        ++transferedResourceCount;
        handed = true;
    }
    return handed;
}

}  // namespace furrow
