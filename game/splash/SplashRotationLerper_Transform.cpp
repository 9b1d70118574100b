/*
 * Reads both rotations afresh on each step, or their last known values once a transform is gone,
 * then turns the target.
 */
#include "game/splash/SplashRotationLerper_Transform.h"

namespace furrow::Tamarind::Splash {

void SplashRotationLerper_Transform::OnSplashLoop(float t) {
    const Quaternion start = ReadStart(&Transform::Rotation);
    const Quaternion end = ReadEnd(&Transform::Rotation);
    SetCurrentValue(Blend(start, end, t));
    if (Transform* target = targetTransform.Get()) target->SetRotation(CurrentValue());
}

}  // namespace furrow::Tamarind::Splash
