/*
 * Splits the arguments between the two bases. No run values are drawn yet; OnSplashStart does that
 * when the splash begins.
 */
#include "game/splash/SplashScale_Transform.h"

namespace furrow {

SplashScale_Transform::SplashScale_Transform(Transform* start, Transform* end, float duration,
                                             Transform* target, SplashData3D* splashData)
    : SplashScaleLerper_Transform(start, end, duration, target), SplashDataRun(splashData) {}

}  // namespace furrow
