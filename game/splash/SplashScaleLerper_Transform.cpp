/*
 * Moves the target's local scale between two transforms whose scales are read again on each step,
 * so a splash follows them if they change while it runs.
 */
#include "game/splash/SplashScaleLerper_Transform.h"

namespace furrow::Tamarind::Splash {

void SplashScaleLerper_Transform::OnSplashLoop(float t) {
    const Vector3 start = ReadStart(&Transform::LocalScale);
    const Vector3 end = ReadEnd(&Transform::LocalScale);
    SetCurrentValue(Blend(start, end, t));
    if (Transform* target = targetTransform.Get()) target->SetLocalScale(CurrentValue());
}

}  // namespace furrow::Tamarind::Splash
