#pragma once
// The produce of plants. The player's collector takes it only while the vehicle has room; one
// that reaches a full vehicle is consumed without being counted.
#include "game/produce/ResourcePickup.h"

namespace furrow {

class PlantResourcePickUp : public ResourcePickup {
public:
    // False while the player's carried count has reached its capacity.
    bool CanAbsorb() const override;
    void OnPickedUp(Tamarind::Inventory::IInventory* targetInventory, Transform* pickedTr,
                    bool playerPicked) override;

    // Both values registered and the count at or above the capacity.
    static bool IsPlayerFull();
};

}  // namespace furrow
