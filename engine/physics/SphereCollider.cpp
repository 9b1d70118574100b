/*
 * Stores a new centre or radius as given, then reports it through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

namespace furrow {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

}  // namespace furrow
