/*
 * Blends two fixed rotations on each step and applies the result to the target, if any.
 */
#include "game/splash/SplashRotationLerper_Quaternioin.h"

namespace furrow::Tamarind::Splash {

void SplashRotationLerper_Quaternioin::OnSplashLoop(float t) {
    SetCurrentValue(Blend(Start(), End(), t));
    if (Transform* target = targetTransform.Get()) target->SetRotation(CurrentValue());
}

}  // namespace furrow::Tamarind::Splash
