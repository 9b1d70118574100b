#pragma once
// Points at the first farm's pay spot until it is paid.
#include "game/tutorial/TutorialBase.h"
#include "game/unlocking/Unlocker.h"

namespace furrow {

class Tutorial_UnlockFirstFarm : public TutorialBase {
public:
    Ref<Unlocker> firstFarmUnlocker;

    Routine TutorialProcess() override;
};

}  // namespace furrow
