/*
 * Blends two fixed positions on each step and moves the target, if any, to the result.
 */
#include "game/splash/SplashPositionLerper_Vector3.h"

namespace furrow::Tamarind::Splash {

void SplashPositionLerper_Vector3::OnSplashLoop(float t) {
    SetCurrentValue(Blend(Start(), End(), t));
    if (Transform* target = targetTransform.Get()) target->SetPosition(CurrentValue());
}

}  // namespace furrow::Tamarind::Splash
