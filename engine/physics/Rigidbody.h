#pragma once
// A simulated body: dynamic (moved by gravity, contacts, joints and velocity) or kinematic
// (moved only by code through its transform or MovePosition; it pushes dynamic bodies).
// Its colliders are those on its object and on descendants without a nearer Rigidbody; the
// centre of mass is their volume-weighted centre. Takes part while active and enabled.
//
// Outside the simulation (before it first takes part, or without a physics system) the
// values written here are kept and applied when it joins.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

namespace physics_detail {
struct BodyRecord;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    // Clamped to [1e-7, 1e9]: a zero or negative mass would silently make the body static.
    void SetMass(float mass);
    // Velocity loss per second, as 1 / (1 + drag * dt) per step.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // Locks rotation about world axes.
    bool FreezeRotationX() const { return freezeRotationX_; }
    bool FreezeRotationY() const { return freezeRotationY_; }
    bool FreezeRotationZ() const { return freezeRotationZ_; }
    void SetFreezeRotation(bool x, bool y, bool z);

    // World-space velocities; writing a different one wakes the body, an unchanged one leaves
    // a sleeping body asleep. A kinematic body reports the velocity of its last move and
    // ignores writes.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // The object's placement as the simulation sees it. Setting teleports the body (velocity
    // kept) and writes the transform.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    // A kinematic body travels there during the next step (it pushes what is in the way);
    // a dynamic one is teleported.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    Vector3 WorldCenterOfMass() const;

    // Sleeping bodies are not simulated until a contact, a joint or a changed velocity wakes
    // them; triggers keep reporting them.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsSystem;
    friend void RegisterPhysicsTypes();
    void SettingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotationX_ = false;
    bool freezeRotationY_ = false;
    bool freezeRotationZ_ = false;
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    physics_detail::BodyRecord* record_ = nullptr;
};

}  // namespace furrow
