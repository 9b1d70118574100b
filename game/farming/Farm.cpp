/*
 * Ties a farm's patches, plants and produce together. Awake subscribes to each patch's spawner;
 * once a spawner reports its plants, the farm adopts them and passes their health changes to its
 * current state. Dropped produce is counted for this farm and for all farms until OnResourcePicked
 * is told that it has gone.
 */
#include "game/farming/Farm.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/farming/FarmDataContainer.h"
#include "game/farming/FarmPatch.h"
#include "game/farming/FarmPointer.h"
#include "game/farming/Plant.h"
#include "game/farming/PlantSpawner.h"
#include "game/unlocking/UnlockableHandler.h"

namespace furrow {

std::vector<Farm*>& Farm::AllFarms() {
    // Built on the first call, so it is ready whatever order static objects are initialised in.
    static std::vector<Farm*> farms;
    return farms;
}

bool Farm::HasUnlocked() const {
    const FarmDataContainer* container = data.Get();
    const UnlockableHandler* handler = container ? container->unlockableHandler.Get() : nullptr;
    return handler && handler->HasUnlocked();
}

Farm* Farm::FromCollider(Collider* other) {
    if (!other) return nullptr;
    Rigidbody* body = other->AttachedRigidbody();
    GameObject* go = body ? body->gameObject() : other->gameObject();
    auto* pointer = go ? go->GetComponent<FarmPointer>() : nullptr;
    return pointer ? pointer->GetFarm() : nullptr;
}

void Farm::Awake() {
    patches_ = gameObject()->GetComponentsInChildren<FarmPatch>(false);
    for (FarmPatch* patch : patches_) {
        patch->SetFarm(this);
        PlantSpawner* spawner = patch->GetPlantSpawner();
        if (!spawner) continue;
        // With an unlocker present, the unlock event is what makes this spawner fill its patch.
        if (UnlockableHandler* handler = data ? data->unlockableHandler.Get() : nullptr;
            handler && handler->Unlocker())
            handler->OnUnlocked().Add(spawner, &PlantSpawner::SpawnAllPatch);
        spawner->AllSpawned.Add(this, &Farm::OnAllSpawned);
    }
    std::erase(AllFarms(), this);
    // Static, so it would otherwise carry over from an earlier run.
    AllResourceOnAllFarmsCount = 0;
    StateMachine::Awake();
}

void Farm::OnEnable() {
    auto& all = AllFarms();
    // The search keeps a farm from being listed twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Farm::OnDisable() {
    std::erase(AllFarms(), this);
}

void Farm::OnDestroy() {
    std::erase(AllFarms(), this);
    onResourcesPicked.Clear();
}

// Runs for each spawner that reports, so plants_ grows patch by patch. PickupReserver hears that
// spawner's number, not the farm's total: patches of 9 and 12 plants give calls with 9 and 12.
void Farm::OnAllSpawned(GridBasedSpawnerBase<Plant>* spawner) {
    for (Plant* plant : spawner->Spawned()) {
        plants_.push_back(plant);
        plant->SetFarm(this);
        plant->HealthChanged.Add(this, &Farm::OnHealthChanged);
    }
    if (PickupReserver) PickupReserver(this, static_cast<int>(spawner->Spawned().size()));
    OnHealthChanged();
}

void Farm::OnHealthChanged() {
    // Without a current state the change is simply dropped.
    if (FarmState* state = CurrentState()) state->OnHealthChanged();
}

void Farm::DropResource(const Vector3& from, int value) {
    if (!PickupDropper) return;
    // Counted before the call, so a dropper that reports the pickup at once still finds it in the
    // counts.
    ++AllResourceOnFarmCount;
    ++AllResourceOnAllFarmsCount;
    PickupDropper(this, from, value);
}

void Farm::OnResourcePicked() {
    // A pickup reported twice, or one from an earlier run, must not push the counts negative.
    if (AllResourceOnFarmCount <= 0) return;
    const int before = AllResourceOnFarmCount--;
    // Has its own guard because Awake resets the shared count apart from each farm's own.
    if (AllResourceOnAllFarmsCount > 0) --AllResourceOnAllFarmsCount;
    // With three pickups lying, before is 3, 2, then 1, so the event fires on the last alone, when
    // listeners already read a count of 0.
    if (before == 1) onResourcesPicked.Invoke();
}

}  // namespace furrow
