#pragma once
// Turns the target's world rotation between two transforms' rotations, read on every step;
// the offsets and the wobble are Euler angles (degrees).
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashHelper.h"
#include "game/splash/SplashRotationLerper_Transform.h"

namespace furrow {

class SplashRotation_Transform : public Tamarind::Splash::SplashRotationLerper_Transform {
public:
    SplashRotation_Transform(Transform* start, Transform* end, float duration, Transform* target,
                             SplashData3D* splashData);

    // Draws this run's values.
    void OnSplashStart() override;
    void OnSplashLoop(float t) override;

protected:
    Ref<SplashData3D> splashData;
    SplashHelper splashHelper;
};

}  // namespace furrow
