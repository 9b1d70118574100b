#include "game/splash/SplashRotationLerper_Vector3.h"

namespace furrow::Tamarind::Splash {

SplashRotationLerper_Vector3::SplashRotationLerper_Vector3(const Vector3& startPosition,
                                                           const Vector3& endPosition,
                                                           float duration,
                                                           Transform* targetTransform)
    : SplashLerper_Vector3(startPosition, endPosition),
      targetTransform(targetTransform),
      duration(duration) {}

void SplashRotationLerper_Vector3::OnSplashLoop(float t) {
    SetCurrentValue(Blend(Start(), End(), t));
    if (Transform* target = targetTransform.Get()) target->SetEulerAngles(CurrentValue());
}

}  // namespace furrow::Tamarind::Splash
