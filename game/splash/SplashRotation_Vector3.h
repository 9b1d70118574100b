#pragma once
// Turns the target's world Euler angles (degrees) with the data's easing, offsets and wobble.
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashDataRun.h"
#include "game/splash/SplashRotationLerper_Vector3.h"

namespace furrow {

class SplashRotation_Vector3 : public Tamarind::Splash::SplashRotationLerper_Vector3,
                               protected SplashDataRun<SplashData3D> {
public:
    SplashRotation_Vector3(const Vector3& start, const Vector3& end, float duration,
                           Transform* target, SplashData3D* splashData);

    // Draws this run's values.
    void OnSplashStart() override { DrawRun(); }

protected:
    Vector3 Blend(const Vector3& start, const Vector3& end, float t) const override {
        return splashHelper.Blend(start, end, t);
    }
};

}  // namespace furrow
