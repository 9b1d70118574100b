/*
 * Gives the farm states shared access to their farm, which is looked up on the state's own object
 * at first use and then kept.
 */
#include "game/farming/FarmState.h"

#include "game/farming/Farm.h"
#include "game/farming/FarmPatch.h"

namespace furrow {

Farm* FarmState::GetFarm() {
    if (!farm_) farm_ = gameObject()->GetComponent<Farm>();
    return farm_.Get();
}

// The Farm component has to be on the same object before this is called.
const std::vector<Plant*>& FarmState::Plants() {
    return GetFarm()->Plants();
}

void FarmState::SetAllPatchesState(StateEnum state) {
    for (FarmPatch* patch : GetFarm()->Patches()) patch->SetState(state);
}

float FarmState::Ratio(int count) {
    const size_t plants = Plants().size();
    return plants == 0 ? 0.0f : static_cast<float>(count) / static_cast<float>(plants);
}

}  // namespace furrow
