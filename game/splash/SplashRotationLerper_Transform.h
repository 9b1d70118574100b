#pragma once
// Turns the target's world rotation between two transforms' world rotations, following them.
#include "game/splash/SplashLerper_Transform.h"
#include "game/splash/SplashTargetLerper.h"

namespace furrow::Tamarind::Splash {

class SplashRotationLerper_Transform
    : public SplashTargetLerper<SplashLerper_Transform<Quaternion>, Quaternion> {
public:
    SplashRotationLerper_Transform(Transform* start, Transform* end, float duration,
                                   Transform* targetTransform)
        : SplashTargetLerper(duration, targetTransform, start, end) {}

    void OnSplashLoop(float t) override;
};

}  // namespace furrow::Tamarind::Splash
