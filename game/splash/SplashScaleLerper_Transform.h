#pragma once
// Scales the target locally between two transforms' local scales, following them.
#include "game/splash/SplashLerper_Transform.h"
#include "game/splash/SplashTargetLerper.h"

namespace furrow::Tamarind::Splash {

class SplashScaleLerper_Transform
    : public SplashTargetLerper<SplashLerper_Transform<Vector3>, Vector3> {
public:
    SplashScaleLerper_Transform(Transform* start, Transform* end, float duration,
                                Transform* targetTransform)
        : SplashTargetLerper(duration, targetTransform, start, end) {}

    void OnSplashLoop(float t) override;
};

}  // namespace furrow::Tamarind::Splash
