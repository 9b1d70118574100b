#pragma once
// The view that takes a 2D splash's world point to the screen: a world camera, or a canvas
// (whose view of its canvas units is the UI camera). Data assets cannot point at scene
// objects, so content names one of the splash handler's two cameras by its role; code may
// hand over a particular camera or canvas instead.
#include "engine/math/Math.h"
#include "engine/scene/Object.h"

namespace furrow {

class Camera;
class Canvas;

class SplashCamera {
public:
    enum class Role { None, World, UI };

    SplashCamera() = default;
    SplashCamera(Camera* camera);
    SplashCamera(Canvas* canvas);
    static SplashCamera OfRole(Role role);

    Role GetRole() const { return role_; }
    Camera* GetCamera() const { return camera_.Get(); }
    Canvas* GetCanvas() const { return canvas_.Get(); }
    // A role resolves through the splash handler each time it is used.
    bool IsSet() const;

    // 0 to 1 across the view; the middle of the view when nothing is set (a set-up fault).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // Canvas units around the canvas centre: canvasSize · (viewport − 0.5).
    Vector2 PositionConverter(const Vector3& world, const Vector3& canvasSize) const;

private:
    Role role_ = Role::None;
    Ref<Camera> camera_;
    Ref<Canvas> canvas_;
};

}  // namespace furrow
