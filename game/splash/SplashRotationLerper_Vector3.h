#pragma once
// Turns the target's world Euler angles (degrees) angle by angle: 0 to 270 about y turns three
// quarters round, not a quarter back.
#include "game/splash/SplashLerper_Vector3.h"
#include "game/splash/SplashTargetLerper.h"

namespace furrow::Tamarind::Splash {

class SplashRotationLerper_Vector3 : public SplashTargetLerper<SplashLerper_Vector3, Vector3> {
public:
    SplashRotationLerper_Vector3(const Vector3& startPosition, const Vector3& endPosition,
                                 float duration, Transform* targetTransform)
        : SplashTargetLerper(duration, targetTransform, startPosition, endPosition) {}

    void OnSplashLoop(float t) override;
};

}  // namespace furrow::Tamarind::Splash
