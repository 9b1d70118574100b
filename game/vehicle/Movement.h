#pragma once
// What every mover shares: a base speed with a change event, a turn rate, a switch that allows
// or forbids motion, and the share of the base speed in use now.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"

namespace furrow {

class Rigidbody;

class Movement : public Component {
public:
    // Raised after every change of the linear speed.
    Delegate<> SpeedChanged;
    // A global factor on the speed of all movers.
    static inline float speedMultiplier = 1.0f;

    float linearSpeed = 0.0f;   // units per second
    float angularSpeed = 0.0f;  // degrees per second

    virtual float LinearSpeed() const { return linearSpeed; }
    virtual void SetLinearSpeed(float value);
    virtual bool IsMoving() const = 0;
    virtual Vector3 Direction() const = 0;
    // Takes the rigid body on the same object.
    void Awake() override;
    virtual void MoveToPosition(const Vector3& position) = 0;

    // Turns the body toward position by at most one frame's worth of angularSpeed.
    void LookAt(const Vector3& position);

    float AngularSpeed() const { return angularSpeed; }
    bool CanMove() const { return canMove_; }
    void SetCanMove(bool value) { canMove_ = value; }
    float LinearSpeedRatio() const { return linearSpeedRatio_; }
    void SetLinearSpeedRatio(float value) { linearSpeedRatio_ = value; }
    Rigidbody* MyRigidbody() const { return myRigidbody_.Get(); }

protected:
    // The capped turn: takes the target when it is within maxDegrees (or the same rotation),
    // else goes that far along the arc toward it.
    void TurnBodyToward(const Quaternion& target, float maxDegrees);

private:
    bool canMove_ = true;
    float linearSpeedRatio_ = 1.0f;
    Ref<Rigidbody> myRigidbody_;
};

}  // namespace furrow
