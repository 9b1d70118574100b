#pragma once
// A farm worker: a small vehicle that works the farm it sits under once hired. Its states
// (on the same object) follow the farm's cycle; while a working state patrols, the worker
// drives a shuffled circuit of the farm's patches with the tool the farm's state calls for.
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/time/Routine.h"
#include "game/core/VelmontStateMachine.h"
#include "game/farming/FarmState.h"
#include "game/stations/IStationHandler.h"

namespace furrow {

class Farm;
class Movement_NavMesh;
class Tool;
class ToolManager;
class ToolTypeEnum;
class WorkerState;
class WorkerState_Disabled;

class Worker : public Velmont::FSM::StateMachine<WorkerState>, public IStationHandler {
public:
    // Editor value.
    Ref<WorkerState_Disabled> workerState_Disabled;

    bool HasActivated = false;

    Farm* GetFarm() const { return farm_.Get(); }
    Movement_NavMesh* GetMovement() const { return movement_.Get(); }
    ToolManager* GetToolManager() const { return toolManager_.Get(); }

    bool Patrol() const { return _patrol; }
    void SetPatrol(bool value);
    const std::vector<Vector3>& Waypoints() const { return waypoints; }
    int CurrentWaypointIndex() const { return currentWaypointIndex; }

    // The tool kind its farm's state names (none: the state needs no tool), the same rule the
    // vehicle's selector follows.
    ToolTypeEnum* ToolKindFor(FarmState::StateEnum state) const;
    // The worker's own tool of that kind, or none.
    Tool* ToolFor(FarmState::StateEnum state) const;
    // The state of its farm now; false when it has no farm or the farm no state yet.
    bool FarmStateNow(FarmState::StateEnum& out) const;

    // Puts a hired worker to work from its disabled state; an unhired one stays put.
    void EnableWorker();

    // The station's paying routine runs on the worker, so that it ends with the worker.
    const Coroutine& StationCoroutine() const override { return stationCoroutine; }
    void SetStationCoroutine(Coroutine routine) override { stationCoroutine = std::move(routine); }
    void StartStationJob(Routine routine) override;
    void StopStationJob() override;
    // A worker has no job to run when a station's wait ends: asking for one is an error.
    const std::function<void()>& OnStationJob() const override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildCircuit();

    Ref<Farm> farm_;
    Ref<Movement_NavMesh> movement_;
    Ref<ToolManager> toolManager_;
    std::vector<Ref<Tool>> tools_;
    bool _patrol = false;
    Coroutine stationCoroutine;
    int currentWaypointIndex = 0;
    std::vector<Vector3> waypoints;
};

}  // namespace furrow
