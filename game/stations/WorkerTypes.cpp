/*
 * Registers the farm worker's components, with the fields and methods that can be reached by name.
 * The groups they build on come first, then WorkerState ahead of the states that inherit from it,
 * and last the worker, its station and its timed action. A new field or state has to be added here
 * as well as in its class.
 */
#include "game/stations/WorkerTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/CoreKitTypes.h"
#include "game/core/TriggerTypes.h"
#include "game/farming/ToolTypeEnum.h"
#include "game/farming/ToolTypes.h"
#include "game/farming/Tool_Harvester.h"
#include "game/farming/Tool_Seeder.h"
#include "game/farming/Tool_Waterer.h"
#include "game/stations/FarmWorkerStation.h"
#include "game/stations/FarmWorkerStationActivator.h"
#include "game/stations/StationTypes.h"
#include "game/stations/TimedAction_Worker.h"
#include "game/stations/Worker.h"
#include "game/stations/WorkerState.h"
#include "game/stations/WorkerState_Disabled.h"
#include "game/stations/WorkerState_Harvesting.h"
#include "game/stations/WorkerState_Idle.h"
#include "game/stations/WorkerState_Seeding.h"
#include "game/stations/WorkerState_Watering.h"
#include "game/unlocking/MoneyPayer.h"
#include "game/unlocking/UnlockTypes.h"
#include "game/vehicle/VehicleTypes.h"

namespace furrow {

void RegisterWorkerTypes() {
    // Lets the function be called from several places while the registrations run once.
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a call that led back here would return at once.
    done = true;
    // These go first because the entries below name base types that this function doesn't register
    // itself, such as Velmont::FSM::State and TimedAction.
    RegisterCoreKitTypes();
    RegisterTriggerTypes();
    RegisterToolTypes();
    RegisterVehicleTypes();
    RegisterStationTypes();
    RegisterUnlockTypes();

    RegisterComponent<WorkerState>("WorkerState").Inherit<Velmont::FSM::State>();
    // The four state fields are the targets Enable chooses from, one for each farm state it
    // handles.
    RegisterComponent<WorkerState_Disabled>("WorkerState_Disabled")
        .Inherit<WorkerState>()
        .Field("idlePosition", &WorkerState_Disabled::idlePosition)
        .Field("emptyState", &WorkerState_Disabled::emptyState)
        .Field("seededState", &WorkerState_Disabled::seededState)
        .Field("wateredState", &WorkerState_Disabled::wateredState)
        .Field("restingState", &WorkerState_Disabled::restingState)
        .Field("freeSignObject", &WorkerState_Disabled::freeSignObject)
        .Method("Enable", &WorkerState_Disabled::Enable);
    // WorkerState has no idle spot of its own, so this state and the disabled one each register
    // one, and the two may differ.
    RegisterComponent<WorkerState_Idle>("WorkerState_Idle")
        .Inherit<WorkerState>()
        .Field("idlePosition", &WorkerState_Idle::idlePosition)
        .Field("nextState", &WorkerState_Idle::nextState);
    // The class is abstract and is registered for what it shares: the three working states get
    // nextState through it.
    RegisterComponent<WorkerState_Working>("WorkerState_Working")
        .Inherit<WorkerState>()
        .Field("nextState", &WorkerState_Working::nextState);
    // Only the tool is a field; the farm state it handles is fixed in code by HandledState.
    RegisterComponent<WorkerState_Seeding>("WorkerState_Seeding")
        .Inherit<WorkerState_Working>()
        .Field("seeder", &WorkerState_Seeding::seeder);
    RegisterComponent<WorkerState_Watering>("WorkerState_Watering")
        .Inherit<WorkerState_Working>()
        .Field("waterer", &WorkerState_Watering::waterer);
    RegisterComponent<WorkerState_Harvesting>("WorkerState_Harvesting")
        .Inherit<WorkerState_Working>()
        .Field("harvester", &WorkerState_Harvesting::harvester);
    // The worker's entry names no base, so it lists here all that it registers.
    RegisterComponent<Worker>("Worker")
        .Field("initialState", &Worker::initialState)
        .Field("workerState_Disabled", &Worker::workerState_Disabled)
        .Field("HasActivated", &Worker::HasActivated)
        .Method("EnableWorker", &Worker::EnableWorker);
    // The empty angle brackets pick the template's default arguments; another instantiation would
    // be a different type.
    RegisterComponent<FarmWorkerStation>("FarmWorkerStation")
        .Inherit<Station_Base<>>()
        .Field("_value", &FarmWorkerStation::_value)
        .Field("key", &FarmWorkerStation::key)
        .Field("unlockLevel", &FarmWorkerStation::unlockLevel);
    RegisterComponent<FarmWorkerStationActivator>("FarmWorkerStationActivator")
        .Inherit<StationActivator_Base<>>()
        .Field("layer", &FarmWorkerStationActivator::layer)
        .Field("cash", &FarmWorkerStationActivator::cash)
        .Field("moneyPayer", &FarmWorkerStationActivator::moneyPayer)
        .Field("rateCurve", &FarmWorkerStationActivator::rateCurve);
    RegisterComponent<TimedAction_Worker>("TimedAction_Worker")
        .Inherit<TimedAction>()
        .Field("disabledState", &TimedAction_Worker::disabledState);
}

}  // namespace furrow
