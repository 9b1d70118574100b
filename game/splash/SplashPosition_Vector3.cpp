/*
 * Splits its arguments between two bases: the points, duration and target go to the position
 * lerper, the data to SplashDataRun.
 */
#include "game/splash/SplashPosition_Vector3.h"

namespace furrow {

SplashPosition_Vector3::SplashPosition_Vector3(const Vector3& start, const Vector3& end,
                                               float duration, Transform* target,
                                               SplashData3D* splashData)
    : SplashPositionLerper_Vector3(start, end, duration, target), SplashDataRun(splashData) {}

}  // namespace furrow
