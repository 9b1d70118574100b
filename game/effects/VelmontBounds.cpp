/*
 * Tests points against an axis-aligned box and draws random points in it by rejection, repeating a
 * draw that touches an obstacle. The corners are read on each call, and minPos must be the lower
 * one on every axis.
 */
#include "game/effects/VelmontBounds.h"

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"

namespace furrow::Velmont {

bool Bounds::IsWithinBounds2D(const Vector3& p, float padding) const {
    // Height is ignored. With x from 0 to 10 and padding 2, x passes from 2 to 8 inclusive;
    // padding above 5 lets nothing through.
    const Vector3 lo = MinPos(), hi = MaxPos();
    return lo.x + padding <= p.x && p.x <= hi.x - padding && lo.z + padding <= p.z &&
           p.z <= hi.z - padding;
}

bool Bounds::IsWithinBounds(const Vector3& p, float padding) const {
    const Vector3 lo = MinPos(), hi = MaxPos();
    return IsWithinBounds2D(p, padding) && lo.y + padding <= p.y && p.y <= hi.y - padding;
}

Vector3 Bounds::GetRandomPos() const {
    const Vector3 lo = MinPos(), hi = MaxPos();
    Collider* hit[1] = {nullptr};
    Vector3 p{0.0f};
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const float x = Random::Range(lo.x, hi.x);
        const float y = Random::Range(lo.y, hi.y);
        const float z = Random::Range(lo.z, hi.z);
        p = {x, y, z};
        // Free means no collider of the mask within 1 unit. One hit settles it, so the buffer
        // holds one.
        if (Physics::OverlapSphereNonAlloc(p, 1.0f, hit, 1, obstacleLayerMask) == 0) break;
    }
    return p;
}

}  // namespace furrow::Velmont
