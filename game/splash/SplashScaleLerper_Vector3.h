/*
 * Drives a target's local scale between two given vectors over a fixed duration; a subclass can
 * reshape the movement by overriding Blend.
 */
#pragma once
// Scales the target locally.
#include "game/splash/SplashLerper_Vector3.h"
#include "game/splash/SplashTargetLerper.h"

namespace furrow::Tamarind::Splash {

class SplashScaleLerper_Vector3 : public SplashTargetLerper<SplashLerper_Vector3, Vector3> {
public:
    // The end points go last because the base forwards them as a pack to its own base.
    SplashScaleLerper_Vector3(const Vector3& start, const Vector3& end, float duration,
                              Transform* targetTransform)
        : SplashTargetLerper(duration, targetTransform, start, end) {}

    void OnSplashLoop(float t) override;
};

}  // namespace furrow::Tamarind::Splash
