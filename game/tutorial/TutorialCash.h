#pragma once
// The player's cash as the tutorial steps read it: the cash item's count in the vehicle's
// inventory (0 without either).
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/PlayerInventory.h"

namespace furrow {

inline int PlayerCash(const InventoryItem_Cash* cash, const PlayerInventory* inventory) {
    return cash && inventory ? inventory->GetItemAmount(cash->ItemName()) : 0;
}

}  // namespace furrow
