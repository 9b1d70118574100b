#pragma once
// Turns the target's world rotation between two transforms' rotations, read on every step;
// the offsets and the wobble are Euler angles (degrees).
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashDataRun.h"
#include "game/splash/SplashRotationLerper_Transform.h"

namespace furrow {

class SplashRotation_Transform : public Tamarind::Splash::SplashRotationLerper_Transform,
                                 protected SplashDataRun<SplashData3D> {
public:
    SplashRotation_Transform(Transform* start, Transform* end, float duration, Transform* target,
                             SplashData3D* splashData);

    // Draws this run's values.
    void OnSplashStart() override { DrawRun(); }

protected:
    Quaternion Blend(const Quaternion& start, const Quaternion& end, float t) const override {
        return splashHelper.Blend(start, end, t);
    }
};

}  // namespace furrow
