/*
 * Binds a fixed start and end position to a target; the stepping goes through Blend(), which
 * derived classes can override to bend the path.
 */
#pragma once
// Moves the target's world position in a straight line.
#include "game/splash/SplashLerper_Vector3.h"
#include "game/splash/SplashTargetLerper.h"

namespace furrow::Tamarind::Splash {

class SplashPositionLerper_Vector3 : public SplashTargetLerper<SplashLerper_Vector3, Vector3> {
public:
    // The base takes duration and target first, then the two points.
    SplashPositionLerper_Vector3(const Vector3& startPosition, const Vector3& endPosition,
                                 float duration, Transform* targetTransform)
        : SplashTargetLerper(duration, targetTransform, startPosition, endPosition) {}

    void OnSplashLoop(float t) override;
};

}  // namespace furrow::Tamarind::Splash
