/*
 * Turns a world point into viewport fractions, then into canvas units around the centre. The view
 * is looked up in SplashHandler on each call when a role is set, or is the camera or canvas given
 * at construction.
 */
#include "game/splash/SplashCamera.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/splash/SplashHandler.h"

namespace furrow {

SplashCamera::SplashCamera(Camera* camera) : camera_(camera) {}

SplashCamera::SplashCamera(Canvas* canvas) : canvas_(canvas) {}

SplashCamera SplashCamera::OfRole(Role role) {
    SplashCamera camera;
    camera.role_ = role;
    return camera;
}

bool SplashCamera::IsSet() const {
    switch (role_) {
        case Role::World:
            return SplashHandler::WorldCamera() != nullptr;
        case Role::UI:
            return SplashHandler::UICamera() != nullptr;
        case Role::None:
            break;
    }
    return camera_ || canvas_;
}

Vector3 SplashCamera::WorldToViewportPoint(const Vector3& world) const {
    const Camera* camera = camera_.Get();
    const Canvas* canvas = canvas_.Get();
    if (role_ == Role::World) camera = SplashHandler::WorldCamera();
    if (role_ == Role::UI) canvas = SplashHandler::UICamera();
    if (camera) return camera->WorldToViewportPoint(world);
    if (canvas) return canvas->WorldToViewportPoint(world);
    // Also reached when a role is set but the handler has no such view; PositionConverter then
    // returns (0, 0).
    return {0.5f, 0.5f, 0.0f};
}

Vector2 SplashCamera::PositionConverter(const Vector3& world, const Vector3& canvasSize) const {
    const Vector3 v = WorldToViewportPoint(world);
    // On a canvas 800 units wide, a viewport x of 0.75 gives 800 * 0.25 = 200.
    return {canvasSize.x * (v.x - 0.5f), canvasSize.y * (v.y - 0.5f)};
}

}  // namespace furrow
