#pragma once
// Moves the target's world position between two transforms' positions, read on every step,
// with the data's easing, offsets and wobble.
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashDataRun.h"
#include "game/splash/SplashPositionLerper_Transform.h"

namespace furrow {

class SplashPosition_Transform : public Tamarind::Splash::SplashPositionLerper_Transform,
                                 protected SplashDataRun<SplashData3D> {
public:
    SplashPosition_Transform(Transform* start, Transform* end, float duration, Transform* target,
                             SplashData3D* splashData);

    // Draws this run's values.
    void OnSplashStart() override { DrawRun(); }

protected:
    Vector3 Blend(const Vector3& start, const Vector3& end, float t) const override {
        return splashHelper.Blend(start, end, t);
    }
};

}  // namespace furrow
