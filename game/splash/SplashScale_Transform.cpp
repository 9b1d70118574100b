#include "game/splash/SplashScale_Transform.h"

namespace furrow {

SplashScale_Transform::SplashScale_Transform(Transform* start, Transform* end, float duration,
                                             Transform* target, SplashData3D* splashData)
    : SplashScaleLerper_Transform(start, end, duration, target), splashData(splashData) {}

void SplashScale_Transform::OnSplashStart() {
    splashHelper = splashData ? SplashHelper(*splashData) : SplashHelper();
}

void SplashScale_Transform::OnSplashLoop(float t) {
    const Vector3 start = ReadStart(&Transform::LocalScale);
    const Vector3 end = ReadEnd(&Transform::LocalScale);
    SetCurrentValue(splashHelper.Blend(start, end, t));
    if (Transform* target = targetTransform.Get()) target->SetLocalScale(CurrentValue());
}

}  // namespace furrow
