/*
 * Runs the harvest: each plant's Cut event feeds the produce drops, while the update watches the
 * farm's cut count to finish the field and move on to resting. Subscriptions made on entry are
 * taken back on exit or destruction. cutPlantCount paces the drops here; AllCutPlantsCount on the
 * farm is raised by the plants and cleared on exit.
 */
#include "game/farming/FarmState_Watered.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmState_Resting.h"
#include "game/farming/Plant.h"

namespace furrow {

void FarmState_Watered::OnEnter() {
    for (Plant* plant : Plants()) plant->Cut.Add(this, &FarmState_Watered::OnPlantCut);
    SetAllPatchesState(StateEnum::watered);
    cutPlantCount = 0;
    GetFarm()->SetValidation(IsValid());
}

void FarmState_Watered::OnUpdate() {
    Farm* farm = GetFarm();
    const size_t plants = Plants().size();
    // A farm without plants passes at once, as 0 >= 0.
    if (farm->AllCutPlantsCount >= static_cast<int>(plants)) {
        farm->ChangeState(farm->farmState_Resting.Get());
        return;
    }
    if (thresholdPassed || Ratio(farm->AllCutPlantsCount) < cutThreshold) return;
    thresholdPassed = true;
    // By index, read afresh each turn: a cut may re-enter here and change the farm's state.
    for (size_t i = 0; i < Plants().size(); ++i) {
        Plant* plant = Plants()[i];
        plant->ApplyDamage(plant->Health(), false);
    }
}

void FarmState_Watered::OnExit() {
    GetFarm()->AllCutPlantsCount = 0;
    thresholdPassed = false;
    Unsubscribe();
}

void FarmState_Watered::OnDestroy() {
    Unsubscribe();
}

void FarmState_Watered::Unsubscribe() {
    Farm* farm = GetFarm();
    if (!farm) return;
    for (Plant* plant : farm->Plants()) plant->Cut.Remove(this, &FarmState_Watered::OnPlantCut);
}

void FarmState_Watered::OnPlantCut(Plant* plant) {
    ++cutPlantCount;
    // At least 1, so the remainder below never divides by zero. With 3 and ten plants, cuts 3, 6,
    // 9 and 10 drop.
    const int step = std::max(dropRequiredPlantCount, 1);
    const bool drops =
        cutPlantCount % step == 0 || cutPlantCount == static_cast<int>(Plants().size());
    if (!drops) return;
    Farm* farm = GetFarm();
    for (int i = 0; i < dropCount; ++i)
        farm->DropResource(plant->transform()->Position(), dropValue);
}

}  // namespace furrow
