#pragma once
// Drives its rigid body along a wanted direction: every physics step the horizontal velocity
// follows MovementDirection at once, a sideways ground search keeps the body on the walkable
// area, and the body turns toward MovementDirection at a capped rate of real time. With an
// obstacle mask it slides along what it grazes (fences, rocks) instead of pushing into it.
#include "engine/scene/Delegate.h"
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

    // What the body slides along; empty turns sliding off (it then pushes into walls).
    LayerMask obstacleLayerMask;
    // Sliding starts when an obstacle is this close to the centre, measured along its normal.
    float slideDistance = 1.0f;
    // Probe rays leave the centre and this far to either side, at this height.
    float slideProbeHalfWidth = 0.5f;
    float slideProbeHeight = 0.4f;
    // A new contact costs this share of the speed for a moment, recovered over bumpRecoverTime.
    float bumpSlowdown = 0.0f;
    float bumpRecoverTime = 0.2f;
    // Raised on the step a slide begins with the body driving into the obstacle.
    Delegate<> Bumped;
    bool IsSliding() const { return sliding_; }

private:
    // The direction that keeps the body on the ground, and the size of its deflection in
    // degrees; false when no try finds ground.
    bool FindGround(Vector3& direction, float& deflection) const;
    // Real seconds this step may turn for.
    float TurnTime();
    // Takes out of the horizontal velocity the part that drives into a near obstacle.
    Vector3 Slide(const Vector3& horizontal);

    double lastStepTime_ = -1.0;
    bool sliding_ = false;
    float bumpLeft_ = 0.0f;  // seconds of the bump's slowdown still to recover
    float sinceBump_ = 1.0e6f;
};

}  // namespace furrow
