#pragma once
// Scales the target locally between two transforms' local scales, read on every step, with the
// data's easing, offsets and wobble.
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashDataRun.h"
#include "game/splash/SplashScaleLerper_Transform.h"

namespace furrow {

class SplashScale_Transform : public Tamarind::Splash::SplashScaleLerper_Transform,
                              protected SplashDataRun<SplashData3D> {
public:
    SplashScale_Transform(Transform* start, Transform* end, float duration, Transform* target,
                          SplashData3D* splashData);

    // Draws this run's values.
    void OnSplashStart() override { DrawRun(); }

protected:
    Vector3 Blend(const Vector3& start, const Vector3& end, float t) const override {
        return splashHelper.Blend(start, end, t);
    }
};

}  // namespace furrow
