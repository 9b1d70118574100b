/*
 * Keeps the scene's registered set of patrol points and draws random ones from it, avoiding the
 * caller's current point.
 */
#include "game/stations/PickerPatrolPoints.h"

#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

namespace furrow {

void PickerPatrolPoints::Awake() {
    instance_ = this;
}

void PickerPatrolPoints::OnDestroy() {
    // A component that has already been replaced leaves the newer registration alone.
    if (instance_.Get() == this) instance_.Reset();
}

Transform* PickerPatrolPoints::GetPoint(Transform* currentPoint) const {
    const int count = static_cast<int>(patrolPoints.size());
    if (count == 0) return nullptr;
    int pick = Random::Range(0, count);
    if (currentPoint && count > 1 && patrolPoints[static_cast<size_t>(pick)].Get() == currentPoint) {
        // Uniform among the other entries: skip over the current one.
        int other = Random::Range(0, count - 1);
        // With three points and 1 current, the second draw gives 0 or 1; 0 stays and 1 becomes 2.
        if (other >= pick) ++other;
        pick = other;
    }
    return patrolPoints[static_cast<size_t>(pick)].Get();
}

}  // namespace furrow
