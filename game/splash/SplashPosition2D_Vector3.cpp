/*
 * Flies a UI rectangle between two fixed points. The start of a run draws its values, and each
 * step converts both points to the canvas, blends them there and writes the anchored position.
 */
#include "game/splash/SplashPosition2D_Vector3.h"

#include "game/splash/SplashHandler.h"

namespace furrow {

// The base target is null because this class moves a rectangle itself.
SplashPosition2D_Vector3::SplashPosition2D_Vector3(const Vector3& start, const Vector3& end,
                                                   RectTransform* target, float duration,
                                                   SplashData2D* splashData)
    : SplashPositionLerper_Vector3(start, end, duration, nullptr),
      splashData(splashData),
      target(target),
      canvasSize(SplashHandler::CanvasSize(), 0.0f) {}

void SplashPosition2D_Vector3::OnSplashStart() {
    // A new helper for each start, so a restarted splash draws again; without data it is a plain
    // straight blend.
    splashHelper = splashData ? SplashHelper(*splashData) : SplashHelper();
}

void SplashPosition2D_Vector3::OnSplashLoop(float t) {
    const Vector3 start = Start();
    const Vector3 end = End();
    // The cameras are read on every step: users may set them on the shared data at run time.
    const SplashData2D* data = splashData.Get();
    const SplashCamera none;
    const SplashCamera& startCamera = data ? data->StartPosConverterCamera() : none;
    const SplashCamera& endCamera = data ? data->EndPosConverterCamera() : none;
    const Vector2 position =
        splashHelper.BlendOnCanvas(startCamera, start, endCamera, end, canvasSize, t);
    // Stored before the target check, so CurrentValue() advances even when the rectangle is gone.
    SetCurrentValue(Vector3(position, 0.0f));
    if (RectTransform* rect = target.Get()) rect->anchoredPosition = position;
}

}  // namespace furrow
