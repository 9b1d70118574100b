#include "game/stations/TimedAction_Worker.h"

#include "game/stations/Worker.h"
#include "game/stations/WorkerState_Disabled.h"

namespace furrow {

bool TimedAction_Worker::CanRun() const {
    WorkerState_Disabled* disabled = disabledState.Get();
    Worker* worker = disabled ? disabled->GetWorker() : nullptr;
    // Only a hired worker: waking an unhired one would set it to work for nothing.
    return worker && worker->HasActivated && worker->CurrentState() == disabled;
}

void TimedAction_Worker::Run() {
    if (CanRun()) disabledState->Enable();
}

}  // namespace furrow
