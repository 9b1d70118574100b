/*
 * Equips a tool and starts the patrol on Enter, compares the farm's state on each Execute, and
 * undoes both on Exit, so the next state starts without either.
 */
#include "game/stations/WorkerState_Working.h"

#include "game/farming/ToolManager.h"
#include "game/stations/Worker.h"

namespace furrow {

void WorkerState_Working::Enter() {
    Worker* worker = GetWorker();
    if (!worker) return;
    if (ToolManager* tools = worker->GetToolManager()) {
        Tool* tool = worker->ToolFor(HandledState());
        tools->SetEquippedTool(tool ? tool : StateTool());
    }
    worker->SetPatrol(true);
}

void WorkerState_Working::Execute() {
    Worker* worker = GetWorker();
    FarmState::StateEnum state;
    // A farm state that can't be read counts as unchanged, so the worker keeps patrolling.
    if (!worker || !worker->FarmStateNow(state) || state == HandledState()) return;
    if (WorkerState* next = nextState.Get()) worker->SetCurrentState(next);
}

void WorkerState_Working::Exit() {
    Worker* worker = GetWorker();
    if (!worker) return;
    if (ToolManager* tools = worker->GetToolManager()) tools->SetEquippedTool(nullptr);
    worker->SetPatrol(false);
}

}  // namespace furrow
