#pragma once
// A pickup worth `value` of one item kind to the inventory that collects it.
#include "game/produce/Pickup.h"
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow {

class ResourcePickup : public Pickup {
public:
    // An activated instance from the template's pool, carrying `value`, ready to pop.
    static ResourcePickup* Create(ResourcePickup* pickupTemplate, int value, float radius);

    void OnPickedUp(Tamarind::Inventory::IInventory* targetInventory, Transform* pickedTr,
                    bool playerPicked) override;

    // Editor values.
    Ref<ScriptableInventoryItem> inventoryItem;
    int value = 1;

    // What its last collection put into an inventory (0: nothing) and whether that was the
    // player's; set before PickUpEvent is raised.
    int CollectedValue() const { return collectedValue_; }
    bool CollectedByPlayer() const { return collectedByPlayer_; }

protected:
    void SetCollected(int amount, bool byPlayer) {
        collectedValue_ = amount;
        collectedByPlayer_ = byPlayer;
    }

private:
    int collectedValue_ = 0;
    bool collectedByPlayer_ = false;
};

}  // namespace furrow
