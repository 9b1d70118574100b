#pragma once
// Turns the target's world rotation along the shorter arc (normalized interpolation).
#include "game/splash/SplashLerper_Quaternioin.h"
#include "game/splash/SplashTargetLerper.h"

namespace furrow::Tamarind::Splash {

class SplashRotationLerper_Quaternioin
    : public SplashTargetLerper<SplashLerper_Quaternioin, Quaternion> {
public:
    SplashRotationLerper_Quaternioin(const Quaternion& start, const Quaternion& end, float duration,
                                     Transform* targetTransform)
        : SplashTargetLerper(duration, targetTransform, start, end) {}

    void OnSplashLoop(float t) override;
};

}  // namespace furrow::Tamarind::Splash
