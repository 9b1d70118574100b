/*
 * Stores the grid as given; its size, spacing and heights are checked together later, when
 * ShapeChanged leads to a rebuild.
 */
#include "engine/physics/HeightFieldCollider.h"

namespace furrow {

void HeightFieldCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void HeightFieldCollider::SetGrid(int width, int depth, float spacing, std::vector<float> heights) {
    width_ = width;
    depth_ = depth;
    spacing_ = spacing;
    heights_ = std::move(heights);
    ShapeChanged();
}

}  // namespace furrow
