#pragma once
// Queries on the current engine's navigation mesh.
#include <limits>

#include "engine/math/Math.h"

namespace furrow {

struct NavMeshHit {
    bool hit = false;
    // Not found: both infinite, so that a result used without checking stands out.
    Vector3 position{std::numeric_limits<float>::infinity()};
    float distance = std::numeric_limits<float>::infinity();
};

class NavMesh {
public:
    // The point of the mesh nearest to point (straight-line) when one lies within maxDistance.
    // False, and hit left "not found", with no mesh, a negative or NaN distance, or a
    // non-finite point.
    static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit);
};

}  // namespace furrow
