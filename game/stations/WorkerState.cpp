#include "game/stations/WorkerState.h"

#include "engine/scene/GameObject.h"
#include "game/stations/Worker.h"

namespace furrow {

Worker* WorkerState::GetWorker() {
    // The machine enters its first state during its own creation, maybe before this one's.
    if (!hasWorker || !_worker) {
        _worker = GetComponent<Worker>();
        hasWorker = static_cast<bool>(_worker);
    }
    return _worker.Get();
}

void WorkerState::Awake() {
    _worker = GetComponent<Worker>();
    hasWorker = static_cast<bool>(_worker);
}

}  // namespace furrow
