#pragma once
// Scales the target locally between two transforms' local scales, read on every step, with the
// data's easing, offsets and wobble.
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashHelper.h"
#include "game/splash/SplashScaleLerper_Transform.h"

namespace furrow {

class SplashScale_Transform : public Tamarind::Splash::SplashScaleLerper_Transform {
public:
    SplashScale_Transform(Transform* start, Transform* end, float duration, Transform* target,
                          SplashData3D* splashData);

    // Draws this run's values.
    void OnSplashStart() override;
    void OnSplashLoop(float t) override;

protected:
    Ref<SplashData3D> splashData;
    SplashHelper splashHelper;
};

}  // namespace furrow
