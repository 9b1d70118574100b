#include "game/splash/SplashPosition_Transform.h"

namespace furrow {

SplashPosition_Transform::SplashPosition_Transform(Transform* start, Transform* end, float duration,
                                                   Transform* target, SplashData3D* splashData)
    : SplashPositionLerper_Transform(start, end, duration, target), splashData(splashData) {}

void SplashPosition_Transform::OnSplashStart() {
    splashHelper = splashData ? SplashHelper(*splashData) : SplashHelper();
}

void SplashPosition_Transform::OnSplashLoop(float t) {
    const Vector3 start = ReadStart(&Transform::Position);
    const Vector3 end = ReadEnd(&Transform::Position);
    SetCurrentValue(splashHelper.Blend(start, end, t));
    if (Transform* target = targetTransform.Get()) target->SetPosition(CurrentValue());
}

}  // namespace furrow
