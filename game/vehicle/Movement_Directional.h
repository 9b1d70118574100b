#pragma once
// Drives its rigid body along a wanted direction: every physics step the horizontal velocity
// follows MovementDirection at once, a sideways ground search keeps the body on the walkable
// area, and the body turns toward MovementDirection at a capped rate of real time.
#include "engine/scene/LayerMask.h"
#include "game/vehicle/Movement.h"

namespace furrow {

class Movement_Directional : public Movement {
public:
    bool IsMoving() const override;
    Vector3 Direction() const override { return MovementDirection; }
    void MoveToPosition(const Vector3& position) override;
    void FixedUpdate() override;
    void OnEnable() override;

    // How far ahead of the body's centre the ground is probed.
    float radius = 0.0f;
    // The layers that count as ground; empty turns the search off.
    LayerMask groundLayerMask;
    float stayOnGroundStep = 0.0f;      // degrees between tries
    float stayOnGroundMaxAngle = 0.0f;  // the search stops before this deflection
    // The wanted direction of travel; x and z scale the velocity.
    Vector3 MovementDirection{0.0f};

private:
    // The direction that keeps the body on the ground, and the size of its deflection in
    // degrees; false when no try finds ground.
    bool FindGround(Vector3& direction, float& deflection) const;
    // Real seconds this step may turn for.
    float TurnTime();

    double lastStepTime_ = -1.0;
};

}  // namespace furrow
