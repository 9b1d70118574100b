/*
 * Parks the worker and shows its sign on Enter, and hides the sign again on Exit. Nothing here
 * polls the farm: the state lasts until Enable is called and finds a state to go to.
 */
#include "game/stations/WorkerState_Disabled.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/stations/Worker.h"
#include "game/vehicle/Movement_NavMesh.h"

namespace furrow {

void WorkerState_Disabled::Start() {
    if (GameObject* sign = freeSignObject.Get()) sign->SetActive(false);
}

void WorkerState_Disabled::OnDisable() {
    // Listeners have to subscribe again after a disable.
    onEnterToDisabledState_.Clear();
}

void WorkerState_Disabled::Enter() {
    Worker* worker = GetWorker();
    if (worker) {
        worker->SetPatrol(false);
        if (Movement_NavMesh* movement = worker->GetMovement(); movement && idlePosition)
            movement->SetDestination(idlePosition->Position());
    }
    // Raised even if no worker was found.
    onEnterToDisabledState_.Invoke();
    if (GameObject* sign = freeSignObject.Get()) sign->SetActive(true);
}

void WorkerState_Disabled::Exit() {
    if (GameObject* sign = freeSignObject.Get()) sign->SetActive(false);
}

void WorkerState_Disabled::Enable() {
    Worker* worker = GetWorker();
    // A repeated call must not pull a worker out of the job it is already doing.
    if (!worker || worker->CurrentState() != this) return;
    FarmState::StateEnum state;
    if (!worker->FarmStateNow(state)) return;
    WorkerState* next = nullptr;
    switch (state) {
        case FarmState::StateEnum::empty:
            next = emptyState.Get();
            break;
        case FarmState::StateEnum::seeded:
            next = seededState.Get();
            break;
        case FarmState::StateEnum::watered:
            next = wateredState.Get();
            break;
        case FarmState::StateEnum::resting:
            next = restingState.Get();
            break;
    }
    // A farm state whose target isn't set leaves the worker disabled.
    if (next) worker->SetCurrentState(next);
}

}  // namespace furrow
