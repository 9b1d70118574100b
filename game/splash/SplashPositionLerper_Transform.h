#pragma once
// Moves the target's world position between two transforms' world positions, following them.
#include "game/splash/SplashLerper_Transform.h"
#include "game/splash/SplashTargetLerper.h"

namespace furrow::Tamarind::Splash {

class SplashPositionLerper_Transform
    : public SplashTargetLerper<SplashLerper_Transform<Vector3>, Vector3> {
public:
    SplashPositionLerper_Transform(Transform* startTransform, Transform* endTransform,
                                   float duration, Transform* targetTransform)
        : SplashTargetLerper(duration, targetTransform, startTransform, endTransform) {}

    void OnSplashLoop(float t) override;
};

}  // namespace furrow::Tamarind::Splash
