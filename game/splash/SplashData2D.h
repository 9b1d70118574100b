#pragma once
// A splash of a UI image flying across the screen, its end points projected to the canvas
// through the two cameras (a world point through the world camera, a UI element through the
// UI camera).
#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"
#include "game/splash/SplashCamera.h"
#include "game/splash/SplashData.h"

namespace furrow {

class SplashData2D : public SplashData {
public:
    Vector2 ImageSize() const { return imageSize; }
    void SetImageSize(Vector2 value) { imageSize = value; }
    const Sprite& SplashSprite() const { return splashSprite; }
    void SetSplashSprite(const Sprite& value) { splashSprite = value; }
    const SplashCamera& StartPosConverterCamera() const { return startPosConverterCamera; }
    void SetStartPosConverterCamera(const SplashCamera& value) { startPosConverterCamera = value; }
    const SplashCamera& EndPosConverterCamera() const { return endPosConverterCamera; }
    void SetEndPosConverterCamera(const SplashCamera& value) { endPosConverterCamera = value; }

    // Editor values.
    Vector2 imageSize{64.0f, 64.0f};
    Sprite splashSprite;
    SplashCamera startPosConverterCamera;
    SplashCamera endPosConverterCamera;
};

}  // namespace furrow
