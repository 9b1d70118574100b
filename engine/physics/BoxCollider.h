#pragma once
// A box in the object's local space: center and full size, scaled by the lossy scale.
#include "engine/physics/Collider.h"

namespace furrow {

class BoxCollider final : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Box; }

    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    Vector3 Size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    friend void RegisterPhysicsTypes();

    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

}  // namespace furrow
