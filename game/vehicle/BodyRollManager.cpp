/*
 * Sets the spring and damper of the joint's angular drives from the mover's base speed, once in
 * Start and again on each SpeedChanged, so no per-frame update is needed.
 */
#include "game/vehicle/BodyRollManager.h"

#include "engine/physics/ConfigurableJoint.h"
#include "game/vehicle/Movement.h"

namespace furrow {
namespace {
// Works on a copy of the joint's present drive, so its other settings survive. A spring of 20 per
// unit at speed 5 gives 100.
JointDrive Scaled(JointDrive drive, const BodyRollManager::Drive& perUnit, float speed) {
    drive.positionSpring = perUnit.spring * speed;
    drive.positionDamper = perUnit.damper * speed;
    return drive;
}
}  // namespace

void BodyRollManager::Awake() {
    // Kept apart from the public movement field, so OnDestroy unsubscribes from the same mover
    // even if that field has been reassigned.
    subscribed_ = movement;
    if (Movement* m = subscribed_.Get()) m->SpeedChanged.Add(this, &BodyRollManager::UpdateJoint);
}

void BodyRollManager::Start() {
    UpdateJoint();
}

void BodyRollManager::OnDestroy() {
    if (Movement* m = subscribed_.Get())
        m->SpeedChanged.Remove(this, &BodyRollManager::UpdateJoint);
}

void BodyRollManager::UpdateJoint() {
    Movement* m = movement.Get();
    ConfigurableJoint* j = joint.Get();
    if (!m || !j) return;
    const float speed = m->LinearSpeed();
    j->SetAngularXDrive(Scaled(j->AngularXDrive(), xDrivePerUnitSpeed, speed));
    j->SetAngularYZDrive(Scaled(j->AngularYZDrive(), yzDrivePerUnitSpeed, speed));
}

}  // namespace furrow
