#pragma once
// One object flying along a quadratic curve from one transform to another, its scale following
// a curve; it goes back to its manager's stack when it arrives.
#include "engine/math/Curve.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace furrow {

class SplashManager;

class SplashSolo : public Component {
public:
    // Editor values.
    Vector2 durationRange{0.2f, 0.4f};
    Vector2 heightRange{0.0f, 1.0f};
    float crossAmount = 2.0f;
    Curve scaleCurve;

    Ref<SplashManager> splashManager;
    float time_duration = 0.0f;
    float time_start = 0.0f;
    Ref<Transform> point_start;
    Ref<Transform> point_end;
    Vector3 point_mid{0.0f};

    void Setup(SplashManager* manager, Transform* start, Transform* end);
    void Update() override;

    // The curve's middle control point: halfway across, pushed sideways by up to crossAmount
    // and raised by up to heightRange above the start.
    Vector3 MidPoint(const Vector3& start, const Vector3& end);
};

}  // namespace furrow
