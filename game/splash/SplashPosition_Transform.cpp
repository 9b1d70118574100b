/*
 * Gives the end transforms, duration and target to the position lerper, and the data to the part
 * that draws from it.
 */
#include "game/splash/SplashPosition_Transform.h"

namespace furrow {

SplashPosition_Transform::SplashPosition_Transform(Transform* start, Transform* end, float duration,
                                                   Transform* target, SplashData3D* splashData)
    : SplashPositionLerper_Transform(start, end, duration, target), SplashDataRun(splashData) {}

}  // namespace furrow
