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
    // How the value moves from start to end; the data-driven splashes shape it.
    virtual Vector3 Blend(const Vector3& start, const Vector3& end, float t) const {
        return Lerp(start, end, t);
    }

    Ref<Transform> targetTransform;

private:
    float duration;
};

}  // namespace furrow::Tamarind::Splash
