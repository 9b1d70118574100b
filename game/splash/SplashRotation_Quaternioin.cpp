/*
 * Gives the two rotations, duration and target to the rotation lerper and the data to
 * SplashDataRun; the values are drawn later, in OnSplashStart().
 */
#include "game/splash/SplashRotation_Quaternioin.h"

namespace furrow {

SplashRotation_Quaternioin::SplashRotation_Quaternioin(const Quaternion& start,
                                                       const Quaternion& end, float duration,
                                                       Transform* target, SplashData3D* splashData)
    : SplashRotationLerper_Quaternioin(start, end, duration, target), SplashDataRun(splashData) {}

}  // namespace furrow
