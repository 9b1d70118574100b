/*
 * Hands the end scales, duration and target to the lerper base, which drives the target over that
 * time.
 */
#include "game/splash/SplashScale_Vector3.h"

namespace furrow {

SplashScale_Vector3::SplashScale_Vector3(const Vector3& start, const Vector3& end, float duration,
                                         Transform* target, SplashData3D* splashData)
    : SplashScaleLerper_Vector3(start, end, duration, target), SplashDataRun(splashData) {}

}  // namespace furrow
