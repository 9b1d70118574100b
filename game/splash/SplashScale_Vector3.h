#pragma once
// Scales the target locally with the data's easing, offsets and wobble.
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashHelper.h"
#include "game/splash/SplashScaleLerper_Vector3.h"

namespace furrow {

class SplashScale_Vector3 : public Tamarind::Splash::SplashScaleLerper_Vector3 {
public:
    SplashScale_Vector3(const Vector3& start, const Vector3& end, float duration, Transform* target,
                        SplashData3D* splashData);

    // Draws this run's values.
    void OnSplashStart() override;
    void OnSplashLoop(float t) override;

protected:
    Ref<SplashData3D> splashData;
    SplashHelper splashHelper;
};

}  // namespace furrow
