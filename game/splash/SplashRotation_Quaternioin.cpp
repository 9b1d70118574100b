#include "game/splash/SplashRotation_Quaternioin.h"

namespace furrow {

SplashRotation_Quaternioin::SplashRotation_Quaternioin(const Quaternion& start,
                                                       const Quaternion& end, float duration,
                                                       Transform* target, SplashData3D* splashData)
    : SplashRotationLerper_Quaternioin(start, end, duration, target), splashData(splashData) {}

void SplashRotation_Quaternioin::OnSplashStart() {
    splashHelper = splashData ? SplashHelper(*splashData) : SplashHelper();
}

void SplashRotation_Quaternioin::OnSplashLoop(float t) {
    SetCurrentValue(splashHelper.Blend(Start(), End(), t));
    if (Transform* target = targetTransform.Get()) target->SetRotation(CurrentValue());
}

}  // namespace furrow
