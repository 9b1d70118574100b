/*
 * Flies a UI rectangle by reusing the world-space loop: the base reads both transforms and calls
 * Blend(), which here returns a canvas position instead of a world one.
 */
#include "game/splash/SplashPosition2D_Transform.h"

#include "game/splash/SplashHandler.h"

namespace furrow {

// The base gets a null target, so it computes the value but moves nothing.
SplashPosition2D_Transform::SplashPosition2D_Transform(Transform* start, Transform* end,
                                                       RectTransform* target, float duration,
                                                       SplashData2D* splashData)
    : SplashPositionLerper_Transform(start, end, duration, nullptr),
      SplashDataRun(splashData),
      target(target),
      canvasSize(SplashHandler::CanvasSize(), 0.0f) {}

void SplashPosition2D_Transform::OnSplashLoop(float t) {
    // Must come first: it sets the CurrentValue() that the next line copies.
    SplashPositionLerper_Transform::OnSplashLoop(t);
    if (RectTransform* rect = target.Get()) rect->anchoredPosition = Vector2(CurrentValue());
}

Vector3 SplashPosition2D_Transform::Blend(const Vector3& start, const Vector3& end, float t) const {
    return Vector3(splashHelper.BlendOnCanvas(splashData.Get(), start, end, canvasSize, t), 0.0f);
}

}  // namespace furrow
