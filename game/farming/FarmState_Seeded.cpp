#include "game/farming/FarmState_Seeded.h"

#include "game/farming/Farm.h"
#include "game/farming/FarmState_Watered.h"
#include "game/farming/Plant.h"

namespace furrow {

void FarmState_Seeded::OnEnter() {
    thresholdPassed = false;
    SetAllPatchesState(StateEnum::seeded);
    GetFarm()->SetValidation(IsValid());
}

void FarmState_Seeded::OnHealthChanged() {
    Farm* farm = GetFarm();
    if (Plants().empty()) return;
    const float ratio = Ratio(farm->AllWateredPlantsCount);
    if (ratio >= 1.0f) {
        farm->ChangeState(farm->farmState_Watered.Get());
        return;
    }
    if (thresholdPassed || ratio < wateredThreshold) return;
    thresholdPassed = true;
    // By index, read afresh each turn: a watering may re-enter here and change the state.
    for (size_t i = 0; i < Plants().size(); ++i) Plants()[i]->ForceAutoWater();
}

}  // namespace furrow
