#pragma once
// A part of a farm with its own spawner, counts and whole health (the sum of its plants'
// health). Its state follows the farm's and may run one step ahead of it, so a patch shows
// plowed or flat as soon as its own plants are done.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"
#include "game/farming/FarmState.h"

namespace furrow {

class Farm;
class Plant;
class PlantSpawner;
template <class T>
class GridBasedSpawnerBase;

class FarmPatch : public Component {
public:
    Delegate<> StateChanged;
    Delegate<> HealthChanged;

    int PatchWateredPlantsCount = 0;
    int PatchSeededPlantsCount = 0;

    PlantSpawner* GetPlantSpawner();
    const std::vector<Plant*>& Plants() const { return plants_; }
    Farm* GetFarm() const { return farm_.Get(); }
    void SetFarm(Farm* farm) { farm_ = farm; }

    FarmState::StateEnum State() const { return state_; }
    void SetState(FarmState::StateEnum state);
    int WholeHealth() const { return wholeHealth_; }
    int MaxHealth() const { return maxHealth_; }

    // Replaces one plant's old share of the whole health by its new one.
    void SetWholeHealth(int newHealth, int lastHealth);
    void OnHealthChanged();
    float GetPatchSeededRatio() const;
    float GetPatchWateredRatio() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnAllSpawned(GridBasedSpawnerBase<Plant>* spawner);
    bool IsIn(FarmState::StateEnum state) const;

    bool hasPlantSpawner_ = false;
    Ref<PlantSpawner> plantSpawner_;
    std::vector<Plant*> plants_;
    Ref<Farm> farm_;
    FarmState::StateEnum state_ = FarmState::StateEnum::empty;
    int wholeHealth_ = 0;
    int maxHealth_ = 0;
};

}  // namespace furrow
