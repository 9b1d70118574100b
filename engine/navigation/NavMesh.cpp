/*
 * Forwards a nearest-point query to the current navigation system, or resets the result to "not
 * found" when there is none.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavigationSystem.h"

namespace furrow {

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) {
    if (NavigationSystem* nav = NavigationSystem::Current())
        return nav->SamplePosition(point, maxDistance, hit);
    hit = NavMeshHit{};
    return false;
}

}  // namespace furrow
