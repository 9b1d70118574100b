/*
 * Sends the worker to its idle spot once on entry, then polls the farm on each Execute and changes
 * to nextState when it stops resting.
 */
#include "game/stations/WorkerState_Idle.h"

#include "engine/scene/Transform.h"
#include "game/stations/Worker.h"
#include "game/vehicle/Movement_NavMesh.h"

namespace furrow {

void WorkerState_Idle::Enter() {
    Worker* worker = GetWorker();
    if (!worker) return;
    worker->SetPatrol(false);
    if (Movement_NavMesh* movement = worker->GetMovement(); movement && idlePosition)
        movement->SetDestination(idlePosition->Position());
}

void WorkerState_Idle::Execute() {
    Worker* worker = GetWorker();
    FarmState::StateEnum state;
    // FarmStateNow must succeed before state is read; until then, the worker waits.
    if (!worker || !worker->FarmStateNow(state) || state == FarmState::StateEnum::resting) return;
    if (WorkerState* next = nextState.Get()) worker->SetCurrentState(next);
}

}  // namespace furrow
