/*
 * Follows two moving transforms: each step reads, blends and stores, then moves the target if
 * there still is one.
 */
#include "game/splash/SplashPositionLerper_Transform.h"

namespace furrow::Tamarind::Splash {

void SplashPositionLerper_Transform::OnSplashLoop(float t) {
    const Vector3 start = ReadStart(&Transform::Position);
    const Vector3 end = ReadEnd(&Transform::Position);
    SetCurrentValue(Blend(start, end, t));
    if (Transform* target = targetTransform.Get()) target->SetPosition(CurrentValue());
}

}  // namespace furrow::Tamarind::Splash
