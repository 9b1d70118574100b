/*
 * Connects a rotation lerper that follows two transforms with the data its easing, offsets and
 * wobble are drawn from.
 */
#include "game/splash/SplashRotation_Transform.h"

namespace furrow {

SplashRotation_Transform::SplashRotation_Transform(Transform* start, Transform* end, float duration,
                                                   Transform* target, SplashData3D* splashData)
    : SplashRotationLerper_Transform(start, end, duration, target), SplashDataRun(splashData) {}

}  // namespace furrow
