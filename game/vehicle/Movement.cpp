/*
 * Stores and announces the base speed, and turns the rigid body in capped steps that do nothing
 * when there is no body.
 */
#include "game/vehicle/Movement.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace furrow {

void Movement::SetLinearSpeed(float value) {
    linearSpeed = value;
    SpeedChanged.Invoke();
}

void Movement::Awake() {
    // An override of Awake must call this one, or MyRigidbody stays null.
    myRigidbody_ = GetComponent<Rigidbody>();
}

void Movement::LookAt(const Vector3& position) {
    Rigidbody* body = MyRigidbody();
    if (!body) return;
    // Unscaled time keeps the turn rate independent of slowed game time: 180 degrees per second
    // over 0.02 seconds allows 3.6 degrees.
    TurnBodyToward(LookRotation(position - body->Position()),
                   angularSpeed * Time::UnscaledDeltaTime());
}

void Movement::TurnBodyToward(const Quaternion& target, float maxDegrees) {
    Rigidbody* body = MyRigidbody();
    if (!body) return;
    body->SetRotation(RotateTowards(body->Rotation(), target, maxDegrees));
}

}  // namespace furrow
