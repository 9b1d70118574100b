#pragma once
// Base of the collision shapes. A collider takes part in physics while it is active and
// enabled: as a part of the nearest Rigidbody on its object or an ancestor, or as static
// geometry when there is none. It follows its object's world placement and lossy scale;
// transforms moved by code are picked up before each physics step and each query.
//
// Trigger events: a pair reports when at least one side is a trigger, at least one side
// moves with a Rigidbody (dynamic or kinematic), the two are not parts of the same body and
// the collision matrix lets their layers meet. Each step that finds the overlap for the first
// time sends Enter, then every step while it lasts sends Stay (the entering step included);
// the first step without it sends Exit. Events go to every active and enabled component on
// the collider's object and, when the collider moves with a Rigidbody on another object, on
// that body's object too; the argument is the other collider. A collider that stops taking
// part (disabled, its object deactivated or destroyed) makes everything it was inside of, or
// that was inside it, hear the Exit at once, inside the disabling call, while the collider is
// still valid.
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

class Rigidbody;

namespace physics_detail {
struct ColliderRecord;
}

enum class ColliderShape { Box, Sphere, Capsule, Mesh, HeightField };

class Collider : public Component {
public:
    ~Collider() override;

    virtual ColliderShape Shape() const = 0;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The enabled Rigidbody on this object or its nearest ancestor; none for static geometry.
    Rigidbody* AttachedRigidbody() const;
    int Layer() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    // Shape parameters changed at run time: the shape is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsSystem;
    friend void RegisterPhysicsTypes();

    bool isTrigger_ = false;
    physics_detail::ColliderRecord* record_ = nullptr;
};

}  // namespace furrow
