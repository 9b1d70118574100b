#pragma once
// Turns the target's world rotation with the data's easing; the offsets and the wobble are
// Euler angles (degrees) that turn the end points and the result.
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashDataRun.h"
#include "game/splash/SplashRotationLerper_Quaternioin.h"

namespace furrow {

class SplashRotation_Quaternioin : public Tamarind::Splash::SplashRotationLerper_Quaternioin,
                                   protected SplashDataRun<SplashData3D> {
public:
    SplashRotation_Quaternioin(const Quaternion& start, const Quaternion& end, float duration,
                               Transform* target, SplashData3D* splashData);

    // Draws this run's values.
    void OnSplashStart() override { DrawRun(); }

protected:
    Quaternion Blend(const Quaternion& start, const Quaternion& end, float t) const override {
        return splashHelper.Blend(start, end, t);
    }
};

}  // namespace furrow
