/*
 * Adds up frame time from entry and returns the farm to the empty state on the first update where
 * the rest is over and the farm's resource count is zero.
 */
#include "game/farming/FarmState_Resting.h"

#include "engine/time/Time.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmState_Empty.h"

namespace furrow {

void FarmState_Resting::OnEnter() {
    SetAllPatchesState(StateEnum::resting);
    timer = 0.0f;
    GetFarm()->SetValidation(IsValid());
}

void FarmState_Resting::OnUpdate() {
    timer += Time::DeltaTime();
    Farm* farm = GetFarm();
    if (timer >= duration && farm->AllResourceOnFarmCount == 0)
        farm->ChangeState(farm->farmState_Empty.Get());
}

}  // namespace furrow
