#include "game/produce/FarmPickupDropper.h"

#include "engine/scene/GameObject.h"
#include "game/core/Pool.h"
#include "game/core/RunStatistics.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmDataContainer.h"
#include "game/produce/ProduceLedger.h"
#include "game/produce/ResourcePickup.h"
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow {

void FarmPickupDropper::Install() {
    Farm::PickupDropper = [](Farm* farm, const Vector3& from, int value) {
        Drop(farm, from, value);
    };
    Farm::PickupReserver = [](Farm* farm, int plants) { Reserve(farm, plants); };
}

namespace {

// The pickup the farm's produce drops as, or none.
ResourcePickup* PickupTemplateOf(const Farm* farm) {
    const ScriptableInventoryItem* item = farm && farm->data ? farm->data->inventoryItem.Get() : nullptr;
    GameObject* prefab = item ? item->PickupPrefab() : nullptr;
    return prefab ? prefab->GetComponent<ResourcePickup>() : nullptr;
}

}  // namespace

void FarmPickupDropper::Reserve(Farm* farm, int plants) {
    ResourcePickup* pickupTemplate = PickupTemplateOf(farm);
    if (!pickupTemplate) return;
    Pool::Reserve(pickupTemplate, plants);
    if (PickupGraphics* model = pickupTemplate->Graphics()) Pool::Reserve(model, plants);
}

ResourcePickup* FarmPickupDropper::Drop(Farm* farm, const Vector3& from, int value) {
    if (!farm) return nullptr;
    ResourcePickup* pickupTemplate = PickupTemplateOf(farm);
    ResourcePickup* pickup =
        pickupTemplate ? ResourcePickup::Create(pickupTemplate, value, 1.0f) : nullptr;
    if (!pickup) {
        // The farm already counted this drop; with nothing to collect it must not wait for it.
        farm->OnResourcePicked();
        return nullptr;
    }
    RunStatistics::ProduceHarvested(value);
    ProduceLedger::dropped += value;
    // The registration dies with the farm, so the bare pointer is only called while it lives
    // and the callback stays small enough to be made without the heap.
    pickup->PickUpEvent.Add(DelegateKey::Tagged(pickup, 1), farm, [farm, value](Pickup* p) {
        // Raised once per drop: it vanished, or was collected by whoever it reached.
        auto* r = dynamic_cast<ResourcePickup*>(p);
        if (!r || r->IsDeactivating()) {
            ProduceLedger::vanished += value;
            RunStatistics::ProduceLost(value);
        } else if (r->CollectedValue() <= 0) {
            ProduceLedger::lost += value;
            RunStatistics::ProduceLost(value);
        } else if (r->CollectedByPlayer()) {
            ProduceLedger::collectedByPlayer += r->CollectedValue();
        } else {
            ProduceLedger::collectedByPickers += r->CollectedValue();
        }
        farm->OnResourcePicked();
    });
    pickup->SendPickSplash(from);
    return pickup;
}

}  // namespace furrow
