#pragma once
// Shows no pointer: once the player holds enough cash, the camera looks at the third farm for a
// while with steering off, to show what the cash is for. A third farm paid for first ends the
// step with no focus.
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/PlayerInventory.h"
#include "game/tutorial/TutorialBase.h"
#include "game/unlocking/Unlocker.h"
#include "game/vehicle/CameraTarget.h"
#include "game/vehicle/VehicleMovement.h"

namespace furrow {

class Tutorial_FocusOnThirdFarm : public TutorialBase {
public:
    Ref<VehicleMovement> playerMovement;
    Ref<Unlocker> thirdFsrmUnlocker;
    Ref<CameraTarget> thirdFarmTarget;
    Ref<InventoryItem_Cash> cash;
    Ref<PlayerInventory> playerInventory;
    int requiredCash = 1000;
    float focusDelay = 1.0f;  // seconds from holding the cash to the camera moving
    float focusTime = 3.0f;   // seconds the camera stays on the farm

    Routine TutorialProcess() override;
    // A focus cut short (the step's object switched off) still gives the vehicle back.
    void OnDisable() override;

private:
    void BeginFocus();
    void EndFocus();

    bool focusing_ = false;
    // Input is given back only if it was on: a focus under the start panel must not connect it.
    bool hadInput_ = false;
};

}  // namespace furrow
