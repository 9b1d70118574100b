#include "game/splash/SplashPosition2D_Transform.h"

#include "game/splash/SplashHandler.h"

namespace furrow {

SplashPosition2D_Transform::SplashPosition2D_Transform(Transform* start, Transform* end,
                                                       RectTransform* target, float duration,
                                                       SplashData2D* splashData)
    : SplashPositionLerper_Transform(start, end, duration, nullptr),
      splashData(splashData),
      target(target),
      canvasSize(SplashHandler::CanvasSize(), 0.0f) {}

void SplashPosition2D_Transform::OnSplashStart() {
    splashHelper = splashData ? SplashHelper(*splashData) : SplashHelper();
}

void SplashPosition2D_Transform::OnSplashLoop(float t) {
    const Vector3 start = ReadStart(&Transform::Position);
    const Vector3 end = ReadEnd(&Transform::Position);
    // The cameras are read on every step: users may set them on the shared data at run time.
    const SplashData2D* data = splashData.Get();
    const SplashCamera none;
    const SplashCamera& startCamera = data ? data->StartPosConverterCamera() : none;
    const SplashCamera& endCamera = data ? data->EndPosConverterCamera() : none;
    const Vector2 position =
        splashHelper.BlendOnCanvas(startCamera, start, endCamera, end, canvasSize, t);
    SetCurrentValue(Vector3(position, 0.0f));
    if (RectTransform* rect = target.Get()) rect->anchoredPosition = position;
}

}  // namespace furrow
