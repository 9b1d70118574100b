/*
 * Blends the two end scales at t, keeps the result as the current value and writes it to the
 * target, if there is one.
 */
#include "game/splash/SplashScaleLerper_Vector3.h"

namespace furrow::Tamarind::Splash {

void SplashScaleLerper_Vector3::OnSplashLoop(float t) {
    SetCurrentValue(Blend(Start(), End(), t));
    if (Transform* target = targetTransform.Get()) target->SetLocalScale(CurrentValue());
}

}  // namespace furrow::Tamarind::Splash
