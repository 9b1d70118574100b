/*
 * Tracks the plants of one patch and moves its state forward in step with the farm. Spawned plants
 * are adopted in OnAllSpawned, and their health events lead to OnHealthChanged, where the seeded
 * and watered ratios and the whole health decide whether to move on. A patch advances only while
 * the farm is in the same state, so one that finishes early waits for the farm.
 */
#include "game/farming/FarmPatch.h"

#include "engine/math/Numbers.h"
#include "game/farming/Farm.h"
#include "game/farming/Plant.h"
#include "game/farming/PlantSpawner.h"

namespace furrow {

// Looked up on demand because Farm::Awake may ask before this patch's own Awake has run. Only a
// found spawner is remembered; after a miss the next call searches again.
PlantSpawner* FarmPatch::GetPlantSpawner() {
    if (!hasPlantSpawner_) {
        plantSpawner_ = gameObject()->GetComponent<PlantSpawner>();
        hasPlantSpawner_ = static_cast<bool>(plantSpawner_);
    }
    return plantSpawner_.Get();
}

void FarmPatch::Awake() {
    if (PlantSpawner* spawner = GetPlantSpawner())
        spawner->AllSpawned.Add(this, &FarmPatch::OnAllSpawned);
}

void FarmPatch::OnDestroy() {
    // Reads the stored reference, so no component lookup happens during destruction.
    PlantSpawner* spawner = plantSpawner_.Get();
    if (!spawner) return;
    spawner->AllSpawned.Remove(this, &FarmPatch::OnAllSpawned);
    for (Plant* plant : spawner->Spawned())
        if (plant) plant->HealthChanged.Remove(this, &FarmPatch::OnHealthChanged);
}

void FarmPatch::OnAllSpawned(GridBasedSpawnerBase<Plant>* spawner) {
    for (Plant* plant : spawner->Spawned()) {
        plants_.push_back(plant);
        plant->SetMyPatch(this);
        plant->HealthChanged.Add(this, &FarmPatch::OnHealthChanged);
        maxHealth_ += plant->MaxHealth();
    }
    OnHealthChanged();
}

void FarmPatch::SetState(FarmState::StateEnum state) {
    // Setting the same state again raises no event.
    if (state == state_) return;
    state_ = state;
    StateChanged.Invoke();
}

void FarmPatch::SetWholeHealth(int newHealth, int lastHealth) {
    // Swaps one share of the total for another: with a whole of 10, a last health of 3 and a new
    // one of 2, rest is 7 and the whole becomes 9. The clamps keep it between 0 and maxHealth_.
    const int rest = Clamp(wholeHealth_ - lastHealth, 0, maxHealth_);
    wholeHealth_ = Clamp(newHealth + rest, 0, maxHealth_);
}

bool FarmPatch::IsIn(FarmState::StateEnum state) const {
    if (state_ != state || !farm_) return false;
    const FarmState* current = farm_->CurrentState();
    return current && current->State() == state;
}

void FarmPatch::OnHealthChanged() {
    using S = FarmState::StateEnum;
    HealthChanged.Invoke();
    // The checks run in order and each reads both states afresh. After a move to seeded, the next
    // check can pass in the same call only if the farm has moved to seeded too, for example
    // through a StateChanged listener.
    if (IsIn(S::empty) && GetPatchSeededRatio() >= 1.0f) SetState(S::seeded);
    if (IsIn(S::seeded) && GetPatchWateredRatio() >= 1.0f) SetState(S::watered);
    if (IsIn(S::watered) && wholeHealth_ == 0) SetState(S::resting);
}

float FarmPatch::GetPatchSeededRatio() const {
    // Three seeded plants of four give 0.75. A patch without plants gives 0, which avoids dividing
    // by zero and keeps it from counting as finished.
    return plants_.empty()
               ? 0.0f
               : static_cast<float>(PatchSeededPlantsCount) / static_cast<float>(plants_.size());
}

float FarmPatch::GetPatchWateredRatio() const {
    return plants_.empty()
               ? 0.0f
               : static_cast<float>(PatchWateredPlantsCount) / static_cast<float>(plants_.size());
}

}  // namespace furrow
