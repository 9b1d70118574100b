#pragma once
// A state of a picker worker; it steers by writing the worker's CanMove, Destination and Speed.
#include "engine/math/Math.h"
#include "game/core/TamarindState.h"

namespace furrow {

class Worker_Picker;

class WorkerPickerState : public Tamarind::FSM::State {
public:
    // Editor value.
    Ref<Worker_Picker> worker;

protected:
    // Straight-line distance from the worker to p is at most d (the mover's reach test), or the
    // worker has given up on getting there.
    bool Reached(const Vector3& p, float d) const;
};

}  // namespace furrow
