#pragma once
// Scales the target locally between two transforms' local scales, following them.
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashLerper_Transform.h"

namespace furrow::Tamarind::Splash {

class SplashScaleLerper_Transform : public SplashLerper_Transform<Vector3> {
public:
    SplashScaleLerper_Transform(Transform* startPosition, Transform* endPosition, float duration,
                                Transform* targetTransform);

    float SplashDuration() const override { return duration; }
    void OnSplashLoop(float t) override;
    void OnSplashEnd() override {}
    void OnSplashStart() override {}

protected:
    Ref<Transform> targetTransform;

private:
    float duration;
};

}  // namespace furrow::Tamarind::Splash
