#pragma once
// Flies a UI element between two transforms' world positions, read on every step, each seen
// through its camera of the data (a UI element's world position is its centre in canvas
// units, for the UI camera). The anchored position is around the canvas centre: the element's
// parent should cover the canvas with its pivot in the middle (the splash handler does).
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/splash/SplashData2D.h"
#include "game/splash/SplashDataRun.h"
#include "game/splash/SplashPositionLerper_Transform.h"

namespace furrow {

class SplashPosition2D_Transform : public Tamarind::Splash::SplashPositionLerper_Transform,
                                   protected SplashDataRun<SplashData2D> {
public:
    // The canvas size is taken from the splash handler now.
    SplashPosition2D_Transform(Transform* start, Transform* end, RectTransform* target,
                               float duration, SplashData2D* splashData);

    // Draws this run's values.
    void OnSplashStart() override { DrawRun(); }
    void OnSplashLoop(float t) override;

protected:
    // The position on the canvas (x, y).
    Vector3 Blend(const Vector3& start, const Vector3& end, float t) const override;

    Ref<RectTransform> target;
    Vector3 canvasSize{0.0f};
};

}  // namespace furrow
