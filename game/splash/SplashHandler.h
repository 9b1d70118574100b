#pragma once
// The scene's splasher. It hands out the pooled splash objects and knows the canvas size and
// the two cameras the 2D splashes project through. Put it on a canvas-filling UI element with
// its pivot in the middle: 2D splash objects go under it when no parent is given, and their
// anchored positions are around the canvas centre.
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/splash/SplashData2D.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashObject2D.h"
#include "game/splash/SplashObject3D.h"
#include "game/splash/Splasher.h"

namespace furrow {

class SplashHandler : public Tamarind::Splash::Splasher {
public:
    static SplashHandler* Instance() { return instance_.Get(); }
    // The size of the main canvas's rectangle (canvas units); zero without a handler.
    static Vector2 CanvasSize();
    static Camera* WorldCamera();
    // The canvas whose view is the UI camera.
    static Canvas* UICamera();

    // Activated, under parent (this handler when none), showing the data's sprite and size.
    SplashObject2D* Get2DSplshObject(SplashData2D* splashData, Transform* parent = nullptr);
    // Activated, under parent (the scene root when none) with its local values kept, carrying
    // the data's graphic.
    SplashObject3D* Get3DSplashObject(SplashData3D* splashData, Transform* parent = nullptr);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Editor values.
    Ref<SplashObject2D> splashObject2DPrefab;
    Ref<SplashObject3D> splashObject3DPrefab;
    Ref<Canvas> myCanvas;
    Ref<RectTransform> mainCanvasRect;
    Ref<Camera> worldCamera;
    Ref<Canvas> uiCamera;

private:
    static inline Ref<SplashHandler> instance_;
};

}  // namespace furrow
