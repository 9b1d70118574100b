#include "game/vehicle/Movement_Directional.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace furrow {
namespace {
const Vector3 kUp(0.0f, 1.0f, 0.0f);
constexpr float kProbeHeight = 1.0f;
constexpr float kProbeLength = 4.0f;
}  // namespace

bool Movement_Directional::IsMoving() const {
    return CanMove() && MovementDirection != Vector3(0.0f);
}

void Movement_Directional::MoveToPosition(const Vector3& position) {
    transform()->SetPosition(position);
}

void Movement_Directional::OnEnable() {
    lastStepTime_ = -1.0;
}

float Movement_Directional::TurnTime() {
    // The turn is budgeted by the real time since the previous step rather than the frame time
    // per step, so several steps in one slow frame share one frame's worth of turn, and steps
    // that come less often under slowed game time still keep the real-time rate.
    const double now = Time::UnscaledTimeAsDouble();
    float elapsed =
        lastStepTime_ < 0.0 ? Time::UnscaledDeltaTime() : static_cast<float>(now - lastStepTime_);
    lastStepTime_ = now;
    // After a pause (game time stopped) resume from one step's worth, not the whole wait.
    const TimeState& t = Time::State();
    float stepReal = t.timeScale > 0.0f ? t.fixedDeltaTime / t.timeScale : 0.0f;
    float cap = std::min(std::max(Time::UnscaledDeltaTime(), stepReal), t.maximumDeltaTime);
    return std::min(elapsed, cap);
}

bool Movement_Directional::FindGround(Vector3& direction, float& deflection) const {
    direction = MovementDirection;
    deflection = 0.0f;
    if (groundLayerMask.value == 0) return true;
    const Vector3 origin = MyRigidbody()->Position() + kUp * kProbeHeight;
    auto hits = [&](float degrees) {
        Vector3 v = AngleAxis(degrees, kUp) * MovementDirection;
        if (!Physics::Raycast(origin + v * radius, -kUp, kProbeLength, groundLayerMask))
            return false;
        direction = v;
        deflection = std::fabs(degrees);
        return true;
    };
    if (!(stayOnGroundMaxAngle > 0.0f)) return false;
    // A step of zero or less would try the straight line forever: it is tried once.
    if (!(stayOnGroundStep > 0.0f)) return hits(0.0f);
    for (int k = 0;; ++k) {
        float size = static_cast<float>(k) * stayOnGroundStep;
        if (!(size < stayOnGroundMaxAngle)) break;
        if (hits(size)) return true;
        if (k > 0 && hits(-size)) return true;
    }
    return false;
}

void Movement_Directional::FixedUpdate() {
    const float turnTime = TurnTime();
    Rigidbody* body = MyRigidbody();
    if (!body) return;
    const Vector3 velocity = body->Velocity();
    if (!IsMoving()) {
        body->SetVelocity(Vector3(0.0f, velocity.y, 0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
        return;
    }
    Vector3 d;
    float deflection;
    Vector3 horizontal(0.0f);
    if (FindGround(d, deflection)) {
        float speed =
            linearSpeed * speedMultiplier * LinearSpeedRatio() * std::cos(deflection * kDeg2Rad);
        horizontal = Vector3(d.x, 0.0f, d.z) * speed;
    }
    body->SetVelocity(Vector3(horizontal.x, velocity.y, horizontal.z));
    TurnBodyToward(LookRotation(MovementDirection, kUp), angularSpeed * turnTime);
}

}  // namespace furrow
