#pragma once
// Once the player holds enough cash for it, points at the upgrade station until the first
// upgrade is bought.
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/PlayerInventory.h"
#include "game/tutorial/TutorialBase.h"

namespace furrow {

class Tutorial_Upgrade : public TutorialBase {
public:
    Ref<InventoryItem_Cash> cash;
    Ref<PlayerInventory> playerInventory;
    int requiredCash = 100;

    Routine TutorialProcess() override;
};

}  // namespace furrow
