/*
 * Gives static access to the scene's canvas size and cameras, and hands out splash objects taken
 * from two templates. Awake registers the instance that the static getters read; before that, or
 * after OnDestroy, they return zero or null. Callers of the two Get methods must expect null when
 * the data, the template or the object is absent.
 */
#include "game/splash/SplashHandler.h"

#include "engine/scene/Transform.h"

namespace furrow {

Vector2 SplashHandler::CanvasSize() {
    const SplashHandler* handler = Instance();
    const RectTransform* rect = handler ? handler->mainCanvasRect.Get() : nullptr;
    return rect ? rect->RectSize() : Vector2(0.0f);
}

Camera* SplashHandler::WorldCamera() {
    const SplashHandler* handler = Instance();
    return handler ? handler->worldCamera.Get() : nullptr;
}

Canvas* SplashHandler::UICamera() {
    const SplashHandler* handler = Instance();
    return handler ? handler->uiCamera.Get() : nullptr;
}

SplashObject2D* SplashHandler::Get2DSplshObject(SplashData2D* splashData, Transform* parent) {
    if (!splashData || !splashObject2DPrefab) return nullptr;
    SplashObject2D* object = splashObject2DPrefab->Get<SplashObject2D>(true);
    if (!object) return nullptr;
    // Initial does the parenting here, with this handler standing in for a null parent; the 3D
    // method below passes null on to SetParent.
    object->Initial(parent ? parent : transform(), splashData->SplashSprite(),
                    splashData->ImageSize());
    return object;
}

SplashObject3D* SplashHandler::Get3DSplashObject(SplashData3D* splashData, Transform* parent) {
    if (!splashData || !splashObject3DPrefab) return nullptr;
    SplashObject3D* object = splashObject3DPrefab->Get<SplashObject3D>(true);
    if (!object) return nullptr;
    object->transform()->SetParent(parent, false);
    object->AttachGraphic(splashData->Graphic());
    return object;
}

void SplashHandler::Awake() {
    // The handler that wakes last takes over as the instance.
    instance_.Reset(this);
}

void SplashHandler::Start() {
    // Every pickup and icon in flight rides one of these: their pools are filled with the
    // level (to the templates' initial sizes), not by the first harvest.
    if (splashObject2DPrefab) splashObject2DPrefab->PreLoad();
    if (splashObject3DPrefab) splashObject3DPrefab->PreLoad();
}

void SplashHandler::OnDestroy() {
    // Clears the instance only if it is still this one, so destroying an older handler does not
    // unregister its successor.
    if (instance_ == this) instance_.Reset();
}

}  // namespace furrow
