#pragma once
// The silo's purchaser: it takes produce from picker workers into the silo's own inventory
// (no reward, nothing for the player's counters) and hands that stock to the player in
// portions that grow with each step.
#include "game/unlocking/ResourcePurchaser.h"

namespace furrow {
namespace Tamarind::Inventory {
class Inventory;
}

class WorkerSiloHandler : public ResourcePurchaser {
public:
    // Editor value: the silo's stock.
    Ref<Tamarind::Inventory::Inventory> myInventory;

    int TransferedResourceCount() const { return transferedResourceCount; }

    void AddResources(Tamarind::Inventory::IInventory& sellerInventory,
                      float purchaseCountMultiplier, int i, int amount, bool isplayer) override;
    // One step of handing the stock to the player, every purchase info in list order; true when
    // anything was handed. A portion never takes the player past the capacity: the last one is
    // cut to what still fits.
    bool TransferResoucesToPlayer();
    void OnTransferDone() { transferedResourceCount = 0; }

    // The produce ledger counts from the level's start, as the farms' counts of what lies on
    // them do.
    void Awake() override;

private:
    int transferedResourceCount = 0;
};

}  // namespace furrow
