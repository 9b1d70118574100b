#include "game/splash/SplashRotation_Transform.h"

namespace furrow {

SplashRotation_Transform::SplashRotation_Transform(Transform* start, Transform* end, float duration,
                                                   Transform* target, SplashData3D* splashData)
    : SplashRotationLerper_Transform(start, end, duration, target), splashData(splashData) {}

void SplashRotation_Transform::OnSplashStart() {
    splashHelper = splashData ? SplashHelper(*splashData) : SplashHelper();
}

void SplashRotation_Transform::OnSplashLoop(float t) {
    const Quaternion start = ReadStart(&Transform::Rotation);
    const Quaternion end = ReadEnd(&Transform::Rotation);
    SetCurrentValue(splashHelper.Blend(start, end, t));
    if (Transform* target = targetTransform.Get()) target->SetRotation(CurrentValue());
}

}  // namespace furrow
