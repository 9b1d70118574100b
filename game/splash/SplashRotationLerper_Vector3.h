#pragma once
// Turns the target's world Euler angles (degrees) angle by angle: 0 to 270 about y turns three
// quarters round, not a quarter back.
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashLerper_Vector3.h"

namespace furrow::Tamarind::Splash {

class SplashRotationLerper_Vector3 : public SplashLerper_Vector3 {
public:
    SplashRotationLerper_Vector3(const Vector3& startPosition, const Vector3& endPosition,
                                 float duration, Transform* targetTransform);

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
