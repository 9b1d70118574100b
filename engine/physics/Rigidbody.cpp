/*
 * Sends each operation on a body either to the live physics system or to values kept on this side.
 * The switch is record_: while it is set and a system exists, velocities, forces and poses belong
 * to the simulation; otherwise velocity_, angularVelocity_ and the object's transform stand in.
 * Settings such as mass and drag are stored here in both cases, and the system is then told that
 * they changed. OnEnable asks for the current system directly, because a body that is about to
 * join has no record yet.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Transform.h"

namespace furrow {
namespace {
// Null if either the record or the system is missing, so callers test one pointer for both
// conditions.
PhysicsSystem* SystemFor(const physics_detail::BodyRecord* record) {
    return record ? PhysicsSystem::Current() : nullptr;
}
}  // namespace

// Covers a body destroyed while it still has a record.
Rigidbody::~Rigidbody() {
    if (PhysicsSystem* s = SystemFor(record_)) s->RemoveBody(this);
}

void Rigidbody::SetMass(float mass) {
    // The negated test also sends NaN to the minimum.
    mass_ = !(mass >= 1e-7f) ? 1e-7f : std::min(mass, 1e9f);
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    // The comparison is false for NaN, so NaN ends up as 0 just like a negative drag.
    drag_ = drag > 0.0f ? drag : 0.0f;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag > 0.0f ? drag : 0.0f;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
    freezeRotationX_ = x;
    freezeRotationY_ = y;
    freezeRotationZ_ = z;
    SettingsChanged();
}

// Call it after the fields are written: the system gets only the body and no new value.
void Rigidbody::SettingsChanged() {
    if (PhysicsSystem* s = SystemFor(record_)) s->BodySettingsChanged(this);
}

Vector3 Rigidbody::Velocity() const {
    if (PhysicsSystem* s = SystemFor(record_)) return s->BodyVelocity(this, false);
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // The return ends the function, so velocity_ stays untouched while the simulation owns the
    // velocity.
    if (PhysicsSystem* s = SystemFor(record_)) return s->SetBodyVelocity(this, velocity, false);
    velocity_ = velocity;
}

Vector3 Rigidbody::AngularVelocity() const {
    if (PhysicsSystem* s = SystemFor(record_)) return s->BodyVelocity(this, true);
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (PhysicsSystem* s = SystemFor(record_)) return s->SetBodyVelocity(this, velocity, true);
    angularVelocity_ = velocity;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (PhysicsSystem* s = SystemFor(record_)) return s->AddBodyForce(this, force, mode);
    // Outside the simulation only the instant kinds mean anything.
    if (mode == ForceMode::VelocityChange) velocity_ += force;
    // An impulse of 10 on a mass of 2 adds 5 to the velocity. The lower bound is repeated because
    // mass_ can be filled through its registered field without SetMass. Force and Acceleration
    // match neither test and are dropped.
    if (mode == ForceMode::Impulse) velocity_ += force / (mass_ >= 1e-7f ? mass_ : 1e-7f);
}

Vector3 Rigidbody::Position() const {
    if (PhysicsSystem* s = SystemFor(record_)) {
        Vector3 p(0.0f);
        Quaternion q = QuatIdentity();
        s->BodyPose(this, p, q);
        return p;
    }
    return transform() ? transform()->Position() : Vector3(0.0f);
}

Quaternion Rigidbody::Rotation() const {
    if (PhysicsSystem* s = SystemFor(record_)) {
        Vector3 p(0.0f);
        Quaternion q = QuatIdentity();
        s->BodyPose(this, p, q);
        return q;
    }
    return transform() ? transform()->Rotation() : QuatIdentity();
}

void Rigidbody::SetPosition(const Vector3& position) {
    // The system takes a whole pose, so the current rotation is read back and passed along; false
    // asks for a teleport, not travel.
    if (PhysicsSystem* s = SystemFor(record_))
        return s->SetBodyPose(this, position, Rotation(), false);
    if (transform()) transform()->SetPosition(position);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (PhysicsSystem* s = SystemFor(record_))
        return s->SetBodyPose(this, Position(), rotation, false);
    if (transform()) transform()->SetRotation(rotation);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (PhysicsSystem* s = SystemFor(record_))
        return s->SetBodyPose(this, position, Rotation(), true);
    if (transform()) transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (PhysicsSystem* s = SystemFor(record_))
        return s->SetBodyPose(this, Position(), rotation, true);
    if (transform()) transform()->SetRotation(rotation);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (PhysicsSystem* s = SystemFor(record_)) return s->BodyCenterOfMass(this);
    // The fallback is the object's position, with no regard to colliders.
    return Position();
}

void Rigidbody::Sleep() {
    if (PhysicsSystem* s = SystemFor(record_)) s->SetBodySleeping(this, true);
}

void Rigidbody::WakeUp() {
    if (PhysicsSystem* s = SystemFor(record_)) s->SetBodySleeping(this, false);
}

bool Rigidbody::IsSleeping() const {
    PhysicsSystem* s = SystemFor(record_);
    // A body outside the simulation reports that it is awake.
    return s && s->BodySleeping(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* s = SystemFor(record_)) s->RemoveBody(this);
}

}  // namespace furrow
