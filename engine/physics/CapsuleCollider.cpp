/*
 * Setters store the value as given and report ShapeChanged; scaling, clamping and the fallback
 * axis are applied later, when the shape is built.
 */
#include "engine/physics/CapsuleCollider.h"

namespace furrow {

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis;
    ShapeChanged();
}

}  // namespace furrow
