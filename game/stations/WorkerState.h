#pragma once
// A state of a farm worker; it lives on the worker's own object.
#include "game/core/VelmontState.h"

namespace furrow {

class Worker;

class WorkerState : public Velmont::FSM::State {
public:
    // The worker on this object, looked up on first use and kept.
    Worker* GetWorker();

    void Awake() override;

protected:
    bool hasWorker = false;

private:
    Ref<Worker> _worker;
};

}  // namespace furrow
