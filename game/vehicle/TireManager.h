#pragma once
// One wheel: spins its mesh with the mover's speed and, when it may steer, turns smoothly
// about its local up axis toward the direction of travel.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

class ObjectSpinner;

class TireManager : public Component {
public:
    // Finds the spinner on this object or below it.
    void Awake() override;

    // ratio is the speed in units per second the wheel rolls at.
    void Roll(float ratio, const Vector3& forward, const Vector3& direction, const Vector3& up);

    float SteeringAngle() const { return _steeringAngle; }
    ObjectSpinner* Spinner() const { return objectSpinner.Get(); }

    Vector3 rotationPerUnitSpeed{0.0f};  // degrees per second per unit of speed
    float maxSteeringAngle = 0.0f;       // 0 or less: never steers
    float angleMultiplier = 1.0f;
    float smoothTime = 0.0f;

protected:
    Ref<ObjectSpinner> objectSpinner;

private:
    void SetSteeringAngle(float degrees);

    float _steeringAngle = 0.0f;
    float smoothDampVelocity = 0.0f;
};

}  // namespace furrow
