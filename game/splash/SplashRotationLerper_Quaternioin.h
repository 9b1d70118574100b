#pragma once
// Turns the target's world rotation along the shorter arc (normalized interpolation).
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashLerper_Quaternioin.h"

namespace furrow::Tamarind::Splash {

class SplashRotationLerper_Quaternioin : public SplashLerper_Quaternioin {
public:
    SplashRotationLerper_Quaternioin(const Quaternion& start, const Quaternion& end, float duration,
                                     Transform* targetTransform);

    float SplashDuration() const override { return duration; }
    void OnSplashLoop(float t) override;
    void OnSplashEnd() override {}
    void OnSplashStart() override {}

protected:
    // How the value moves from start to end; the data-driven splashes shape it.
    virtual Quaternion Blend(const Quaternion& start, const Quaternion& end, float t) const {
        return Lerp(start, end, t);
    }

    Ref<Transform> targetTransform;

private:
    float duration;
};

}  // namespace furrow::Tamarind::Splash
