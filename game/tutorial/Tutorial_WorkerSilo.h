#pragma once
// Once the first picker worker is bought and the silo holds enough, points at the silo until
// it is emptied; emptied before that, it ends with no pointer. Meanwhile it offers the later
// farms' workers as the player can afford them. A level without a silo has nothing to show:
// the step ends.
#include "game/produce/Inventory.h"
#include "game/tutorial/TutorialBase.h"
#include "game/tutorial/Tutorial_Farm2Worker.h"
#include "game/tutorial/Tutorial_Farm3Worker.h"

namespace furrow {

class Tutorial_WorkerSilo : public TutorialBase {
public:
    Ref<Tamarind::Inventory::Inventory> siloInventory;
    Ref<Tutorial_Farm2Worker> tutorial_Farm2Worker;
    Ref<Tutorial_Farm3Worker> tutorial_Farm3Worker;
    int requiredItems = 50;

    Routine TutorialProcess() override;
};

}  // namespace furrow
