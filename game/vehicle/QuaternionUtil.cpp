/*
 * Damps the four components of a rotation separately, then restores unit length. The caller keeps
 * deriv between calls, one for each smoothed rotation, because it carries the velocity from step
 * to step.
 */
#include "game/vehicle/QuaternionUtil.h"

#include "engine/time/Time.h"

namespace furrow {

Quaternion QuaternionUtil::SmoothDamp(const Quaternion& rot, const Quaternion& target,
                                      Quaternion& deriv, float time) {
    return SmoothDamp(rot, target, deriv, time, Time::DeltaTime());
}

Quaternion QuaternionUtil::SmoothDamp(const Quaternion& rot, const Quaternion& target,
                                      Quaternion& deriv, float time, float deltaTime) {
    // A step of no time, as in a paused frame, changes neither the rotation nor deriv.
    if (deltaTime < kEpsilonFloat) return rot;
    // The same rotation on rot's side of the sphere, so the blend takes the shorter path.
    const float flip = Dot(rot, target) > 0.0f ? 1.0f : -1.0f;
    // A quaternion and its negative are the same rotation: from (0, 0, 0, 1) to (0, 0, 0, -1) the
    // dot is -1, the goal flips and nothing turns.
    const Quaternion goal =
        Quat(target.x * flip, target.y * flip, target.z * flip, target.w * flip);
    Vector4 result(furrow::SmoothDamp(rot.x, goal.x, deriv.x, time, kMaxFloat, deltaTime),
                   furrow::SmoothDamp(rot.y, goal.y, deriv.y, time, kMaxFloat, deltaTime),
                   furrow::SmoothDamp(rot.z, goal.z, deriv.z, time, kMaxFloat, deltaTime),
                   furrow::SmoothDamp(rot.w, goal.w, deriv.w, time, kMaxFloat, deltaTime));
    result = Normalized(result);
    const float lengthSqr = Dot(result, result);
    if (lengthSqr > 0.0f) {
        Vector4 velocity(deriv.x, deriv.y, deriv.z, deriv.w);
        // Velocity along the result would only change its length, so that part is removed before
        // the next step.
        velocity -= result * (Dot(velocity, result) / lengthSqr);
        deriv = Quat(velocity.x, velocity.y, velocity.z, velocity.w);
    }
    return Quat(result.x, result.y, result.z, result.w);
}

}  // namespace furrow
