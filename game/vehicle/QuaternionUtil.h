#pragma once
// Critically damped smoothing of a rotation, component by component on the side of the
// sphere nearer the current rotation, with the velocity kept tangent to it.
#include "engine/math/Math.h"

namespace furrow {

class QuaternionUtil {
public:
    // Over this frame's time.
    static Quaternion SmoothDamp(const Quaternion& rot, const Quaternion& target, Quaternion& deriv,
                                 float time);
    static Quaternion SmoothDamp(const Quaternion& rot, const Quaternion& target, Quaternion& deriv,
                                 float time, float deltaTime);
};

}  // namespace furrow
