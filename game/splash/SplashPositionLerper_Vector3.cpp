#include "game/splash/SplashPositionLerper_Vector3.h"

namespace furrow::Tamarind::Splash {

SplashPositionLerper_Vector3::SplashPositionLerper_Vector3(const Vector3& startPosition,
                                                           const Vector3& endPosition,
                                                           float duration,
                                                           Transform* targetTransform)
    : SplashLerper_Vector3(startPosition, endPosition),
      targetTransform(targetTransform),
      duration(duration) {}

void SplashPositionLerper_Vector3::OnSplashLoop(float t) {
    SetCurrentValue(Blend(Start(), End(), t));
    if (Transform* target = targetTransform.Get()) target->SetPosition(CurrentValue());
}

}  // namespace furrow::Tamarind::Splash
