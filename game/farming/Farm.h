#pragma once
// A fenced field of patches, worked as a whole. It keeps the running counts of its plants and
// of the produce lying on it, and runs the four-state cycle that decides what it needs next.
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Delegate.h"
#include "game/core/TamarindStateMachine.h"
#include "game/farming/FarmState.h"

namespace furrow {

class Collider;

class FarmDataContainer;
class FarmPatch;
class FarmState_Empty;
class FarmState_Resting;
class FarmState_Seeded;
class FarmState_Watered;
class Plant;
class PlantSpawner;
template <class T>
class GridBasedSpawnerBase;

class Farm : public Tamarind::FSM::StateMachine<FarmState> {
public:
    Ref<FarmState_Empty> farmState_Empty;
    Ref<FarmState_Resting> farmState_Resting;
    Ref<FarmState_Seeded> farmState_Seeded;
    Ref<FarmState_Watered> farmState_Watered;
    Ref<FarmDataContainer> data;

    int AllWateredPlantsCount = 0;
    int AllSeededPlantsCount = 0;
    int AllCutPlantsCount = 0;
    int AllResourceOnFarmCount = 0;
    bool DoesHavePicker = false;

    Delegate<bool> OnValidate;
    Delegate<> onResourcesPicked;

    // Pickups lying on all farms together.
    static inline int AllResourceOnAllFarmsCount = 0;
    // The enabled farms.
    static std::vector<Farm*>& AllFarms();

    // Makes a produce pickup carrying `value` fly from `from`, and arranges for the farm's
    // OnResourcePicked to run once when it is collected or times out. Installed by the
    // pickup side; with none installed, harvests drop nothing.
    static inline std::function<void(Farm* farm, const Vector3& from, int value)> PickupDropper;
    // Told how many plants a farm has once they stand, so that everything one full harvest
    // drops can be made with the level rather than in the middle of it.
    static inline std::function<void(Farm* farm, int plants)> PickupReserver;

    // Whether its unlock spot has been paid for (or was free).
    bool HasUnlocked() const;
    // The farm whose trigger volume `other` is: its FarmPointer sits on the collider's body's
    // object, or else on the collider's own.
    static Farm* FromCollider(Collider* other);

    const std::vector<FarmPatch*>& Patches() const { return patches_; }
    const std::vector<Plant*>& Plants() const { return plants_; }

    void OnHealthChanged();
    void SetValidation(bool isValid) { OnValidate.Invoke(isValid); }
    // A pickup dropped on this farm was collected or timed out.
    void OnResourcePicked();
    // One produce pickup from a harvest; counted only when there is a pickup to wait for.
    void DropResource(const Vector3& from, int value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnAllSpawned(GridBasedSpawnerBase<Plant>* spawner);

    std::vector<FarmPatch*> patches_;
    std::vector<Plant*> plants_;
};

}  // namespace furrow
