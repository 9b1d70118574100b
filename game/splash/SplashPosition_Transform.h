#pragma once
// Moves the target's world position between two transforms' positions, read on every step,
// with the data's easing, offsets and wobble.
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashHelper.h"
#include "game/splash/SplashPositionLerper_Transform.h"

namespace furrow {

class SplashPosition_Transform : public Tamarind::Splash::SplashPositionLerper_Transform {
public:
    SplashPosition_Transform(Transform* start, Transform* end, float duration, Transform* target,
                             SplashData3D* splashData);

    // Draws this run's values.
    void OnSplashStart() override;
    void OnSplashLoop(float t) override;

protected:
    Ref<SplashData3D> splashData;
    SplashHelper splashHelper;
};

}  // namespace furrow
