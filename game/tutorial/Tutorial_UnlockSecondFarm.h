#pragma once
// Points at the second farm's pay spot until it is paid.
#include "game/tutorial/TutorialBase.h"
#include "game/unlocking/Unlocker.h"

namespace furrow {

class Tutorial_UnlockSecondFarm : public TutorialBase {
public:
    Ref<Unlocker> secondFarmUnlocker;

    Routine TutorialProcess() override;
};

}  // namespace furrow
