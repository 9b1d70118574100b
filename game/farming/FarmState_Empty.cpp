#include "game/farming/FarmState_Empty.h"

#include "game/farming/Farm.h"
#include "game/farming/FarmState_Seeded.h"
#include "game/farming/Plant.h"

namespace furrow {

void FarmState_Empty::OnEnter() {
    SetAllPatchesState(StateEnum::empty);
    GetFarm()->SetValidation(IsValid());
}

void FarmState_Empty::OnHealthChanged() {
    Farm* farm = GetFarm();
    const float ratio = Ratio(farm->AllSeededPlantsCount);
    if (Plants().empty()) return;
    if (ratio >= 1.0f) {
        farm->ChangeState(farm->farmState_Seeded.Get());
        return;
    }
    if (ratio < threshold) return;
    // Each seeding re-enters here; the innermost call that completes the farm changes state.
    // By index, read afresh each turn: the walk survives that without a copy of the list.
    for (size_t i = 0; i < Plants().size(); ++i)
        if (Plant* plant = Plants()[i]; !plant->IsSeeded()) plant->SetIsSeeded(true);
}

}  // namespace furrow
