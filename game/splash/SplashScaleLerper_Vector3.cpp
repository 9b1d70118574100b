#include "game/splash/SplashScaleLerper_Vector3.h"

namespace furrow::Tamarind::Splash {

SplashScaleLerper_Vector3::SplashScaleLerper_Vector3(const Vector3& start, const Vector3& end,
                                                     float duration, Transform* targetTransform)
    : SplashLerper_Vector3(start, end), targetTransform(targetTransform), duration(duration) {}

void SplashScaleLerper_Vector3::OnSplashLoop(float t) {
    SetCurrentValue(Blend(Start(), End(), t));
    if (Transform* target = targetTransform.Get()) target->SetLocalScale(CurrentValue());
}

}  // namespace furrow::Tamarind::Splash
