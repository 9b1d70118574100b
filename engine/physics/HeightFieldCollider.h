#pragma once
// Uneven static ground: a grid of width × depth heights, row by row along z
// (heights[z * width + x]), sample (x, z) at local center + (x * spacing, height, z * spacing).
// A grid smaller than 2 × 2 or with a height count other than width × depth has no shape and
// is reported once.
#include <vector>

#include "engine/physics/Collider.h"

namespace furrow {

class HeightFieldCollider final : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::HeightField; }

    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    int Width() const { return width_; }
    int Depth() const { return depth_; }
    float Spacing() const { return spacing_; }
    const std::vector<float>& Heights() const { return heights_; }
    void SetGrid(int width, int depth, float spacing, std::vector<float> heights);

private:
    friend void RegisterPhysicsTypes();

    Vector3 center_{0.0f};
    int width_ = 0;
    int depth_ = 0;
    float spacing_ = 1.0f;
    std::vector<float> heights_;
};

}  // namespace furrow
