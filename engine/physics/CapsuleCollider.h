#pragma once
// A capsule along a local axis (direction 0 = x, 1 = y, 2 = z). height is the full length,
// caps included; a height below twice the radius gives a sphere. The radius scales with the
// larger of the two other scale axes, the height with the scale along the axis.
#include "engine/physics/Collider.h"

namespace furrow {

class CapsuleCollider final : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Capsule; }

    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    // Values outside 0..2 read as 1 (y).
    void SetDirection(int axis);

private:
    friend void RegisterPhysicsTypes();

    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace furrow
