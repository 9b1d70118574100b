#include "game/splash/SplashRotationLerper_Quaternioin.h"

namespace furrow::Tamarind::Splash {

SplashRotationLerper_Quaternioin::SplashRotationLerper_Quaternioin(const Quaternion& start,
                                                                   const Quaternion& end,
                                                                   float duration,
                                                                   Transform* targetTransform)
    : SplashLerper_Quaternioin(start, end), targetTransform(targetTransform), duration(duration) {}

void SplashRotationLerper_Quaternioin::OnSplashLoop(float t) {
    SetCurrentValue(Blend(Start(), End(), t));
    if (Transform* target = targetTransform.Get()) target->SetRotation(CurrentValue());
}

}  // namespace furrow::Tamarind::Splash
