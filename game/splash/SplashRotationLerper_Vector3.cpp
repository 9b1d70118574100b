/*
 * Blends Euler angles as plain vectors, and only the final write treats them as a rotation.
 */
#include "game/splash/SplashRotationLerper_Vector3.h"

namespace furrow::Tamarind::Splash {

void SplashRotationLerper_Vector3::OnSplashLoop(float t) {
    SetCurrentValue(Blend(Start(), End(), t));
    if (Transform* target = targetTransform.Get()) target->SetEulerAngles(CurrentValue());
}

}  // namespace furrow::Tamarind::Splash
