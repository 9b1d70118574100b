/*
 * Each Roll sets the spin rate from the speed and moves the steering angle one frame's step toward
 * its target, so it is meant to run once per frame. The angle and its damping velocity carry over
 * between calls.
 */
#include "game/vehicle/TireManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/vehicle/ObjectSpinner.h"

namespace furrow {

void TireManager::Awake() {
    objectSpinner = gameObject()->GetComponentInChildren<ObjectSpinner>();
}

void TireManager::Roll(float ratio, const Vector3& forward, const Vector3& direction,
                       const Vector3& up) {
    if (ObjectSpinner* spinner = objectSpinner.Get())
        spinner->SetRotation(rotationPerUnitSpeed * ratio);
    if (maxSteeringAngle <= 0.0f) return;
    // With a multiplier of 2 and a limit of 45, a direction 30 degrees off asks for 60 and gets
    // 45.
    float target = Clamp(SignedAngle(forward, direction, up) * angleMultiplier, -maxSteeringAngle,
                         maxSteeringAngle);
    SetSteeringAngle(SmoothDamp(_steeringAngle, target, smoothDampVelocity, smoothTime, kInfinity,
                                Time::DeltaTime()));
}

void TireManager::SetSteeringAngle(float degrees) {
    _steeringAngle = degrees;
    transform()->SetLocalRotation(AngleAxis(degrees, Vector3(0.0f, 1.0f, 0.0f)));
}

}  // namespace furrow
