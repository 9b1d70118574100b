/*
 * Passes a joint's settings and enabled state on to the physics system, with record_ marking that
 * the joint is registered. Setters store first and then call Changed: body and anchor changes ask
 * for a rebuild with a new rest pose, while drive changes are written to the live constraint.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace furrow {

ConfigurableJoint::~ConfigurableJoint() {
    if (record_)
        if (PhysicsSystem* s = PhysicsSystem::Current()) s->RemoveJoint(this);
}

void ConfigurableJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_.Reset(body);
    Changed(true);
}

void ConfigurableJoint::SetAnchor(const Vector3& anchor) {
    anchor_ = anchor;
    Changed(true);
}

void ConfigurableJoint::SetConnectedAnchor(const Vector3& anchor) {
    connectedAnchor_ = anchor;
    Changed(true);
}

void ConfigurableJoint::SetAngularXDrive(const JointDrive& drive) {
    angularXDrive_ = drive;
    Changed(false);
}

void ConfigurableJoint::SetAngularYZDrive(const JointDrive& drive) {
    angularYZDrive_ = drive;
    Changed(false);
}

bool ConfigurableJoint::IsActive() const {
    // A registered joint can still be inactive, for example while a body is lacking, so the system
    // is asked for its constraint.
    PhysicsSystem* s = record_ ? PhysicsSystem::Current() : nullptr;
    return s && s->JointActive(this);
}

void ConfigurableJoint::Changed(bool rebuild) {
    if (record_)
        if (PhysicsSystem* s = PhysicsSystem::Current()) s->JointChanged(this, rebuild);
}

void ConfigurableJoint::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddJoint(this);
}

void ConfigurableJoint::OnDisable() {
    if (record_)
        if (PhysicsSystem* s = PhysicsSystem::Current()) s->RemoveJoint(this);
}

}  // namespace furrow
