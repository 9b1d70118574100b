/*
 * Makes the picker side of the game known to the component registry under fixed names, with the
 * fields that can be set by name. It first runs the registration of the groups these types build
 * on, then adds the mover, the worker states, the worker itself, the patrol points and the silo's
 * parts. A static flag turns repeated calls into no-ops, so any setup path may call it.
 */
#include "game/stations/PickerTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Transform.h"
#include "game/farming/Farm.h"
#include "game/produce/Inventory.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "game/core/CoreKitTypes.h"
#include "game/core/TriggerTypes.h"
#include "game/produce/CartTypes.h"
#include "game/produce/InventoryTypes.h"
#include "game/produce/PickupTypes.h"
#include "game/stations/PickerPatrolPoints.h"
#include "game/stations/PickerWorkerSiloStation.h"
#include "game/stations/PickerWorkerStationActivator.h"
#include "game/stations/StationTypes.h"
#include "game/stations/WorkerPickUpManager.h"
#include "game/stations/WorkerPickerState_GoToFarm.h"
#include "game/stations/WorkerPickerState_Idle.h"
#include "game/stations/WorkerPickerState_Pick.h"
#include "game/stations/WorkerPickerState_SellResources.h"
#include "game/stations/Worker_Picker.h"
#include "game/vehicle/Mover.h"
#include "game/vehicle/VehicleTypes.h"

namespace furrow {

void RegisterPickerTypes() {
    static bool done = false;
    if (done) return;
    // Set before the other groups are registered, so a call that came back here from one of them
    // would return at once instead of recursing.
    done = true;
    RegisterCoreKitTypes();
    RegisterTriggerTypes();
    RegisterVehicleTypes();
    RegisterInventoryTypes();
    RegisterPickupTypes();
    RegisterCartTypes();
    RegisterStationTypes();

    using Tamarind::Movement::Mover;
    // The string is the registered name and is independent of the C++ identifier: renaming a
    // member leaves it as it was, while editing the string changes what a lookup by name finds.
    RegisterComponent<Mover>("Mover")
        .Field("groundReferencePoint", &Mover::groundReferencePoint)
        .Field("groundLayer", &Mover::groundLayer);

    // Registered ahead of the four concrete states, which name it as their base; the worker
    // reference is therefore listed once here and not again in each of them.
    RegisterComponent<WorkerPickerState>("WorkerPickerState")
        .Inherit<Tamarind::FSM::State>()
        .Field("worker", &WorkerPickerState::worker);
    RegisterComponent<WorkerPickerState_Idle>("WorkerPickerState_Idle").Inherit<WorkerPickerState>();
    RegisterComponent<WorkerPickerState_GoToFarm>("WorkerPickerState_GoToFarm")
        .Inherit<WorkerPickerState>()
        .Field("simpleTrigger", &WorkerPickerState_GoToFarm::simpleTrigger);
    RegisterComponent<WorkerPickerState_Pick>("WorkerPickerState_Pick")
        .Inherit<WorkerPickerState>()
        .Field("searchRadiousOffset", &WorkerPickerState_Pick::searchRadiousOffset)
        .Field("resourceLayer", &WorkerPickerState_Pick::resourceLayer);
    RegisterComponent<WorkerPickerState_SellResources>("WorkerPickerState_SellResources")
        .Inherit<WorkerPickerState>();
    // The state references are fields of the worker, next to its movement and capacity values.
    // OnBoughtMe is registered as a method, so its name must be kept in step with whatever refers
    // to it by name.
    RegisterComponent<Worker_Picker>("Worker_Picker")
        .Field("initialState", &Worker_Picker::initialState)
        .Field("workerIndex", &Worker_Picker::workerIndex)
        .Field("inventoryItems", &Worker_Picker::inventoryItems)
        .Field("state_Idle", &Worker_Picker::state_Idle)
        .Field("state_Pick", &Worker_Picker::state_Pick)
        .Field("goToFarm", &Worker_Picker::goToFarm)
        .Field("sellResources", &Worker_Picker::sellResources)
        .Field("resourcePurchaserStation", &Worker_Picker::resourcePurchaserStation)
        .Field("idleTransform", &Worker_Picker::idleTransform)
        .Field("myInventory", &Worker_Picker::myInventory)
        .Field("agent", &Worker_Picker::agent)
        .Field("mover", &Worker_Picker::mover)
        .Field("linearSpeed", &Worker_Picker::linearSpeed)
        .Field("angularSpeed", &Worker_Picker::angularSpeed)
        .Field("farmLinearSpeed", &Worker_Picker::farmLinearSpeed)
        .Field("maxInventoryCapacity", &Worker_Picker::maxInventoryCapacity)
        .Method("OnBoughtMe", &Worker_Picker::OnBoughtMe);
    RegisterComponent<PickerPatrolPoints>("PickerPatrolPoints")
        .Field("patrolPoints", &PickerPatrolPoints::patrolPoints);
    RegisterComponent<WorkerPickUpManager>("WorkerPickUpManager").Inherit<PickupManager>();

    RegisterComponent<WorkerSiloHandler>("WorkerSiloHandler")
        .Inherit<ResourcePurchaser>()
        .Field("myInventory", &WorkerSiloHandler::myInventory);
    // The base named here is the untyped station, not the typed one the class derives from
    // directly, so the typed value reference is listed with the concrete station.
    RegisterComponent<PickerWorkerSiloStation>("PickerWorkerSiloStation")
        .Inherit<Station_Base<>>()
        .Field("_value", &PickerWorkerSiloStation::_value);
    // The trigger, station and visual references belong to the untyped base. workerSiloHandler has
    // no entry because Start takes it from the station.
    RegisterComponent<PickerWorkerStationActivator>("PickerWorkerStationActivator")
        .Inherit<StationActivator_Base<>>()
        .Field("sellerLayer", &PickerWorkerStationActivator::sellerLayer)
        .Field("playerLayer", &PickerWorkerStationActivator::playerLayer)
        .Field("timeBetweenPurchases", &PickerWorkerStationActivator::timeBetweenPurchases);
}

}  // namespace furrow
