#pragma once
// A sphere in the object's local space; the radius scales with the largest scale axis.
#include "engine/physics/Collider.h"

namespace furrow {

class SphereCollider final : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Sphere; }

    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    friend void RegisterPhysicsTypes();

    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace furrow
