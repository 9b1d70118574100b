/*
 * Tells a picker state when it may stop driving towards a point.
 */
#include "game/stations/WorkerPickerState.h"

#include "engine/scene/Transform.h"
#include "game/stations/Worker_Picker.h"
#include "game/vehicle/Mover.h"

namespace furrow {

bool WorkerPickerState::Reached(const Vector3& p, float d) const {
    const Worker_Picker* w = worker.Get();
    if (!w) return false;
    // Giving up counts as arrival, so a state moves on from a point the worker can't get to.
    if (w->HasGivenUpOn(p)) return true;
    if (const Tamarind::Movement::Mover* m = w->GetMover()) return m->HasRaeched(p, d);
    return Distance(w->transform()->Position(), p) <= d;
}

}  // namespace furrow
