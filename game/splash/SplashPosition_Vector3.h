#pragma once
// Moves the target's world position with the data's easing, offsets and wobble.
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashDataRun.h"
#include "game/splash/SplashPositionLerper_Vector3.h"

namespace furrow {

class SplashPosition_Vector3 : public Tamarind::Splash::SplashPositionLerper_Vector3,
                               protected SplashDataRun<SplashData3D> {
public:
    SplashPosition_Vector3(const Vector3& start, const Vector3& end, float duration,
                           Transform* target, SplashData3D* splashData);

    // Draws this run's values.
    void OnSplashStart() override { DrawRun(); }

protected:
    Vector3 Blend(const Vector3& start, const Vector3& end, float t) const override {
        return splashHelper.Blend(start, end, t);
    }
};

}  // namespace furrow
