#include "game/tutorial/Tutorial_FocusOnThirdFarm.h"

#include "game/tutorial/TutorialCash.h"
#include "game/vehicle/CameraFollow.h"

namespace furrow {

Routine Tutorial_FocusOnThirdFarm::TutorialProcess() {
    while (true) {
        // Checked first: a save rich enough that has the farm already needs no showing.
        if (!thirdFsrmUnlocker || thirdFsrmUnlocker->IsUnlocked()) co_return;
        if (PlayerCash(cash.Get(), playerInventory.Get()) >= requiredCash) {
            co_await WaitForSeconds(focusDelay);
            if (!thirdFsrmUnlocker || thirdFsrmUnlocker->IsUnlocked()) co_return;
            BeginFocus();
            co_await WaitForSeconds(focusTime);
            EndFocus();
            co_return;
        }
        co_await NextCheck();
    }
}

void Tutorial_FocusOnThirdFarm::BeginFocus() {
    focusing_ = true;
    if (CameraFollow* camera = CameraFollow::Instance(); camera && thirdFarmTarget)
        camera->SetTarget(thirdFarmTarget->transform());
    if (VehicleMovement* vehicle = playerMovement.Get()) {
        hadInput_ = vehicle->InputConnected();
        vehicle->GetOff();
        // With input off a drag in progress would keep it going, unseen, while the camera is away.
        vehicle->MovementDirection = Vector3(0.0f);
    }
}

void Tutorial_FocusOnThirdFarm::EndFocus() {
    if (!focusing_) return;
    focusing_ = false;
    VehicleMovement* vehicle = playerMovement.Get();
    if (CameraFollow* camera = CameraFollow::Instance(); camera && vehicle) camera->SetTarget(vehicle->transform());
    // Comes back standing: a finger still down steers again from where it is now.
    if (vehicle && hadInput_) vehicle->GetOn();
}

void Tutorial_FocusOnThirdFarm::OnDisable() { EndFocus(); }

}  // namespace furrow
