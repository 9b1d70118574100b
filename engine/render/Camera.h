#pragma once
// A camera looks along its object's +z with +y up. Viewport points run from (0, 0) at the
// bottom left to (1, 1) at the top right, screen points are pixels from the bottom left, and
// the z of either is the distance in front of the camera along its forward (negative behind).
// The pixel size is the current render target's (Screen).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

namespace furrow {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    // Content values.
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, world units
    Color backgroundColor = Color{0.62f, 0.80f, 0.92f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0.0f;  // cameras draw in increasing depth
    LayerMask cullingMask = LayerMask::Everything();

    // The first live camera whose object is tagged "MainCamera", or none.
    static Camera* Main();
    // Live cameras in the order they went live.
    static const std::vector<Camera*>& AllCameras();

    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    // World to camera space in GL's convention (looking down -z).
    Matrix4 WorldToCameraMatrix() const;
    // Camera space to GL clip space for the given aspect (width / height).
    Matrix4 ProjectionMatrix(float aspect) const;
    Matrix4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point, unit direction.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    // Projection times view, made again only when the camera moved or a setting or the
    // screen changed: bars and screen anchors project through it many times a frame.
    struct WorldToClipCache {
        uint64_t version = ~uint64_t{0};
        float fieldOfView = 0.0f, nearClipPlane = 0.0f, farClipPlane = 0.0f;
        float orthographicSize = 0.0f, aspect = 0.0f;
        bool orthographic = false;
        Matrix4 matrix{1.0f};
    };
    const Matrix4& WorldToClip() const;
    mutable WorldToClipCache worldToClip_;
};

}  // namespace furrow
