/*
 * Stores a new box center or size, then reports it through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace furrow {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

}  // namespace furrow
