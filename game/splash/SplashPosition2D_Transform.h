#pragma once
// Flies a UI element between two transforms' world positions, read on every step, each seen
// through its camera of the data (a UI element's world position is its centre in canvas
// units, for the UI camera). The anchored position is around the canvas centre: the element's
// parent should cover the canvas with its pivot in the middle (the splash handler does).
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/splash/SplashData2D.h"
#include "game/splash/SplashHelper.h"
#include "game/splash/SplashPositionLerper_Transform.h"

namespace furrow {

class SplashPosition2D_Transform : public Tamarind::Splash::SplashPositionLerper_Transform {
public:
    // The canvas size is taken from the splash handler now.
    SplashPosition2D_Transform(Transform* start, Transform* end, RectTransform* target,
                               float duration, SplashData2D* splashData);

    // Draws this run's values.
    void OnSplashStart() override;
    void OnSplashLoop(float t) override;

protected:
    Ref<SplashData2D> splashData;
    SplashHelper splashHelper;
    Ref<RectTransform> target;
    Vector3 canvasSize{0.0f};
};

}  // namespace furrow
