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
    sliding_ = false;
    bumpLeft_ = 0.0f;
    sinceBump_ = 1.0e6f;
}

Vector3 Movement_Directional::Slide(const Vector3& horizontal) {
    constexpr float kSlideProbeLength = 4.0f;
    // Below this share of the speed driving into it, an obstacle is grazed, not bumped.
    constexpr float kBumpShare = 0.2f;
    constexpr float kBumpRepeat = 0.4f;  // seconds
    constexpr float kSlideHold = 0.3f;
    sinceBump_ += Time::FixedDeltaTime();
    const float speed = Magnitude(horizontal);
    if (obstacleLayerMask.value == 0 || speed <= 1e-5f) {
        sliding_ = false;
        return horizontal;
    }
    const Vector3 centre = MyRigidbody()->Position() + kUp * slideProbeHeight;
    const Vector3 side = Cross(kUp, horizontal / speed) * slideProbeHalfWidth;
    // One pass: what a slide turns toward is met on a later step. A second projection here
    // would stop the body dead against anything round.
    bool found = false;
    // Once sliding, a little farther still counts, so that the contact does not flicker.
    float nearest = slideDistance + (sliding_ ? kSlideHold : 0.0f);
    Vector3 normal(0.0f);
    const Vector3 dir = horizontal / speed;
    for (const Vector3& offset : {Vector3(0.0f), side, -side}) {
        RaycastHit hit;
        if (!Physics::Raycast(centre + offset, dir, kSlideProbeLength, hit, obstacleLayerMask,
                              QueryTriggerInteraction::Ignore))
            continue;
        Vector3 n(hit.normal.x, 0.0f, hit.normal.z);
        const float nl = Magnitude(n);
        if (nl <= 1e-3f) continue;
        n /= nl;
        if (Dot(dir, n) >= 0.0f) continue;
        // From the centre, whichever ray found it, so the gap kept does not depend on it.
        const float across = Dot(centre - hit.point, n);
        if (across < nearest) {
            nearest = across;
            normal = n;
            found = true;
        }
    }
    const float push = found ? Dot(horizontal, normal) : 0.0f;
    const bool touched = push < 0.0f;
    const float into = touched ? -push / speed : 0.0f;
    const Vector3 v = touched ? horizontal - normal * push : horizontal;
    // One bump per contact: losing and finding the wall again within a moment is the same one.
    if (touched && !sliding_ && into > kBumpShare && sinceBump_ > kBumpRepeat) {
        bumpLeft_ = bumpRecoverTime;
        sinceBump_ = 0.0f;
        Bumped.Invoke();
    }
    sliding_ = touched;
    return v;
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
        horizontal = Slide(Vector3(d.x, 0.0f, d.z) * speed);
    } else {
        sliding_ = false;
    }
    if (bumpLeft_ > 0.0f) {
        const float share = bumpRecoverTime > 0.0f ? bumpLeft_ / bumpRecoverTime : 0.0f;
        horizontal *= 1.0f - bumpSlowdown * share;
        bumpLeft_ -= Time::FixedDeltaTime();
    }
    body->SetVelocity(Vector3(horizontal.x, velocity.y, horizontal.z));
    TurnBodyToward(LookRotation(MovementDirection, kUp), angularSpeed * turnTime);
}

}  // namespace furrow
