#pragma once
// The player's storing manager: when nothing was stored yet (the very first run), every item
// kind of the player inventory's provider gets its default count, zero defaults included.
#include "game/produce/InventoryStoringManager.h"

namespace furrow {

class PlayerInventoryStoringManager : public Tamarind::Inventory::InventoryStoringManager {
public:
    void Awake() override;
};

}  // namespace furrow
