/*
 * Passes the two sets of Euler angles, the duration and the target to the rotation lerper, and the
 * data to SplashDataRun.
 */
#include "game/splash/SplashRotation_Vector3.h"

namespace furrow {

SplashRotation_Vector3::SplashRotation_Vector3(const Vector3& start, const Vector3& end,
                                               float duration, Transform* target,
                                               SplashData3D* splashData)
    : SplashRotationLerper_Vector3(start, end, duration, target), SplashDataRun(splashData) {}

}  // namespace furrow
