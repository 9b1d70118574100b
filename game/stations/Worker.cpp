/*
 * Runs a worker on its farm: Update lets the current state act, then moves the patrol on to its
 * next waypoint. SetPatrol switches the circuit on and off, while the tool lookups turn a farm
 * state into a tool kind and then into one of the worker's own tools. The farm's picked event
 * leads to EnableWorker, which wakes hired workers only. The worker also holds the station's
 * paying coroutine, of which one runs at a time.
 */
#include "game/stations/Worker.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EnumerableExtension.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmPatch.h"
#include "game/farming/FarmState_Empty.h"
#include "game/farming/FarmState_Resting.h"
#include "game/farming/FarmState_Seeded.h"
#include "game/farming/FarmState_Watered.h"
#include "game/farming/Tool.h"
#include "game/farming/ToolManager.h"
#include "game/farming/ToolTypeEnum.h"
#include "game/stations/WorkerState.h"
#include "game/stations/WorkerState_Disabled.h"
#include "game/vehicle/Movement_NavMesh.h"

namespace furrow {

void Worker::Awake() {
    farm_ = gameObject()->GetComponentInParent<Farm>();
    movement_ = GetComponent<Movement_NavMesh>();
    toolManager_ = GetComponent<ToolManager>();
    tools_.clear();
    for (Tool* tool : gameObject()->GetComponentsInChildren<Tool>(true)) {
        tool->Unequip();
        tools_.emplace_back(tool);
    }
    if (Farm* farm = farm_.Get()) farm->onResourcesPicked.Add(this, &Worker::EnableWorker);
    // Without an initial state the state machine's own start is skipped; Update allows for there
    // being no current state.
    if (initialState) StateMachine::Awake();
}

void Worker::OnDestroy() {
    // Mirrors the subscription in Awake, so the farm does not keep a callback to a destroyed
    // worker.
    if (Farm* farm = farm_.Get()) farm->onResourcesPicked.Remove(this, &Worker::EnableWorker);
}

void Worker::Update() {
    // Runs before the patrol check, so a state that switches patrolling on or off takes effect in
    // this same frame.
    if (WorkerState* state = CurrentState()) state->Execute();
    Movement_NavMesh* movement = movement_.Get();
    if (!movement) return;
    if (!_patrol) {
        // The agent still drives to where it was sent; the worker only stops counting as moving.
        movement->SetCanMove(false);
        return;
    }
    if (movement->IsMoving() || waypoints.empty()) return;
    // Reached only once the worker has stopped, and wraps around: with five waypoints, index 4 is
    // followed by 0.
    currentWaypointIndex = (currentWaypointIndex + 1) % static_cast<int>(waypoints.size());
    movement->SetDestination(waypoints[static_cast<size_t>(currentWaypointIndex)]);
}

void Worker::SetPatrol(bool value) {
    // Setting the same value again changes nothing, so a repeated call does not reshuffle the
    // circuit or send the worker back to its start.
    if (_patrol == value) return;
    _patrol = value;
    if (!value) return;
    BuildCircuit();
    currentWaypointIndex = 0;
    if (Movement_NavMesh* movement = movement_.Get(); movement && !waypoints.empty())
        movement->SetDestination(waypoints.front());
}

void Worker::BuildCircuit() {
    // Patch positions are copied only while the list is empty, and later patrols just reshuffle
    // them. A patch that moves or is added afterwards is not picked up. With no farm or no patches
    // the list stays empty, and the next start tries again.
    if (waypoints.empty())
        if (Farm* farm = farm_.Get())
            for (FarmPatch* patch : farm->Patches()) waypoints.push_back(patch->transform()->Position());
    // A fresh order each time patrolling starts.
    EnumerableExtension::ShuffleInPlace(waypoints);
}

ToolTypeEnum* Worker::ToolKindFor(FarmState::StateEnum state) const {
    const Farm* farm = farm_.Get();
    if (!farm) return nullptr;
    // Stays null when the farm has no such state object, which callers see as no tool needed.
    const FarmState* named = nullptr;
    switch (state) {
        case FarmState::StateEnum::empty:
            named = farm->farmState_Empty.Get();
            break;
        case FarmState::StateEnum::seeded:
            named = farm->farmState_Seeded.Get();
            break;
        case FarmState::StateEnum::watered:
            named = farm->farmState_Watered.Get();
            break;
        case FarmState::StateEnum::resting:
            named = farm->farmState_Resting.Get();
            break;
    }
    return named ? named->ToolType() : nullptr;
}

Tool* Worker::ToolFor(FarmState::StateEnum state) const {
    ToolTypeEnum* kind = ToolKindFor(state);
    if (!kind) return nullptr;
    // Kinds are compared by address, so a tool matches only if it refers to the very same kind
    // object as the farm's state. The first match wins.
    for (const Ref<Tool>& tool : tools_)
        if (Tool* t = tool.Get(); t && t->Type() == kind) return t;
    return nullptr;
}

bool Worker::FarmStateNow(FarmState::StateEnum& out) const {
    const Farm* farm = farm_.Get();
    const FarmState* state = farm ? farm->CurrentState() : nullptr;
    // On failure the output is left untouched, so callers must check the result before reading it.
    if (!state) return false;
    out = state->State();
    return true;
}

void Worker::EnableWorker() {
    if (!HasActivated) return;
    if (WorkerState_Disabled* disabled = workerState_Disabled.Get()) disabled->Enable();
}

void Worker::StartStationJob(Routine routine) {
    // One job at a time: a second one beside the first would pay every coin twice.
    StopStationJob();
    stationCoroutine = StartCoroutine(std::move(routine));
}

const std::function<void()>& Worker::OnStationJob() const {
    throw std::logic_error("a farm worker has no station job");
}

void Worker::StopStationJob() {
    if (stationCoroutine) StopCoroutine(stationCoroutine);
    // Clearing the handle keeps a later call from stopping the same routine again.
    stationCoroutine = Coroutine();
}

}  // namespace furrow
