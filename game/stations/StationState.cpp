/*
 * Builds the stations' JSON by walking the objects in play and adding one entry for each that
 * carries a station activator. The entry first gets the keys shared by all stations, then a run of
 * casts finds the concrete activator, sets its kind and adds the keys of that kind. The data is
 * only read from the activator, its station and its handlers, and a missing link in that chain
 * shows as null, zero or an empty object rather than ending the dump.
 */
#include "game/stations/StationState.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/Pool.h"
#include "game/stations/FarmWorkerStation.h"
#include "game/stations/FarmWorkerStationActivator.h"
#include "game/stations/PickerWorkerStationActivator.h"
#include "game/produce/Inventory.h"
#include "game/stations/SellStationActivator.h"
#include "game/unlocking/UpgradeStationActivator.h"

namespace furrow {

namespace {
// How far from the trigger's centre, on the ground, a vehicle is on the station.
float TriggerRadius(const StationActivator_Base<>& activator) {
    // Works only for a sphere collider on the trigger's own object; a missing trigger or another
    // collider shape gives 0.
    const SimpleTrigger* trigger = activator.simpleTrigger.Get();
    const auto* sphere = trigger ? trigger->GetComponent<SphereCollider>() : nullptr;
    if (!sphere) return 0.0f;
    const Vector3 scale = sphere->transform()->LossyScale();
    // The largest axis scale by size sets the world radius, with signs dropped so that mirrored
    // objects still count. Radius 0.5 under scale (2, 1, -3) gives 1.5.
    return sphere->Radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}
}  // namespace

nlohmann::ordered_json StationsState(const World& world) {
    using json = nlohmann::ordered_json;
    json stations = json::array();
    Pool::ForEachObjectInPlay(world, [&](GameObject* go) {
        const auto* activator = go->GetComponent<StationActivator_Base<>>();
        if (!activator) return true;
        const SimpleTrigger* trigger = activator->simpleTrigger.Get();
        // The trigger may sit away from the activator's object, and the radius is measured around
        // the trigger, so its position is preferred. The object's own position serves only when no
        // trigger is set.
        const Vector3 p = (trigger ? trigger->transform() : go->transform())->Position();
        // Kind and purchase count start as null so that the keys exist for every station. The JSON
        // type keeps insertion order, so filling them in later leaves them in this place.
        json entry = {{"name", go->Name()},
                      {"kind", nullptr},
                      {"position", json::array({p.x, p.y, p.z})},
                      {"radius", TriggerRadius(*activator)},
                      {"visitors", activator->VisitorCount()},
                      {"purchaseCount", nullptr}};
        if (const auto* sell = dynamic_cast<const SellStationActivator*>(activator)) {
            entry["kind"] = "sell";
            if (const ResourcePurchaser* purchaser = sell->resourcePurchaser.Get())
                entry["purchaseCount"] = purchaser->PurchaseCount();
        }
        if (const auto* upgrade = dynamic_cast<const UpgradeStationActivator*>(activator)) {
            entry["kind"] = "upgrade";
            entry["shown"] = go->ActiveInHierarchy();  // only from its activation level on
            entry["pageOpenedByVisit"] = upgrade->IsActive();
        }
        if (const auto* hire = dynamic_cast<const FarmWorkerStationActivator*>(activator)) {
            entry["kind"] = "farmWorker";
            // The activator holds its station through the untyped base, so a cast is needed to
            // reach the worker and the prices. If it fails, worker, paid, price and unlock level
            // are written as null.
            const auto* s = dynamic_cast<const FarmWorkerStation*>(activator->station.Get());
            const Worker* worker = s ? s->Value() : nullptr;
            // Both branches are wrapped in json because the conditional needs one common type for
            // a string and a null.
            entry["worker"] = worker ? json(worker->gameObject()->Name()) : json(nullptr);
            entry["paid"] = s ? json(s->PaidMoney()) : json(nullptr);
            entry["price"] = s ? json(s->Price()) : json(nullptr);
            entry["paying"] = hire->IsPaying();
            // The lock sign shows the level it waits for; the station's object may sit under a
            // farm still locked.
            entry["unlockLevel"] = s ? json(s->UnlockLevel()) : json(nullptr);
            entry["shown"] = go->ActiveInHierarchy();
        }
        if (const auto* silo = dynamic_cast<const PickerWorkerStationActivator*>(activator)) {
            entry["kind"] = "silo";
            // Starts as an object, so a silo without a handler or inventory reports an empty stock
            // instead of null. Items with a count of zero are left out.
            json stock = json::object();
            const WorkerSiloHandler* handler = silo->workerSiloHandler.Get();
            if (const auto* inventory = handler ? handler->myInventory.Get() : nullptr)
                for (const auto& [name, count] : inventory->InventoryItems())
                    if (count != 0) stock[name] = count;
            entry["stock"] = stock;
            if (handler) entry["purchaseCount"] = handler->PurchaseCount();
            entry["transferring"] = silo->IsTransferring();
        }
        stations.push_back(entry);
        return true;
    });
    return stations;
}

}  // namespace furrow
