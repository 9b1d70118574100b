/*
 * Turns a camera's transform and lens settings into matrices, and converts points between world,
 * viewport and screen space. Projection goes through the matrix cached by WorldToClip; the way
 * back needs no inverse matrix, as ViewportToWorldPoint rebuilds the point from the size of the
 * view at the given depth. The screen variants scale by the pixel size and reuse the viewport
 * ones.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Screen.h"
#include "engine/render/ActiveList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace furrow {
namespace {}

Camera* Camera::Main() {
    for (Camera* c : ActiveList<Camera>::Items())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() {
    return ActiveList<Camera>::Items();
}

void Camera::OnEnable() {
    ActiveList<Camera>::Add(this);
}
void Camera::OnDisable() {
    ActiveList<Camera>::Remove(this);
}
Camera::~Camera() {
    // Removing an absent entry does nothing, so this is harmless after OnDisable and keeps a dead
    // pointer out of the list.
    ActiveList<Camera>::Remove(this);
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}
float Camera::Aspect() const {
    // A 540 by 960 screen gives 0.5625.
    return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight()));
}

Matrix4 Camera::WorldToCameraMatrix() const {
    // The world is left-handed and GL right-handed: mirroring z turns "looking along +z"
    // into GL's "looking down -z".
    const Transform* t = transform();
    Matrix4 pose = glm::translate(Matrix4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
    // The inverse pose acts first and the mirror second, so a point 5 units ahead ends at z = -5.
    // The object's scale plays no part in the pose.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    float n = std::max(nearClipPlane, 1e-4f);
    // Both projections divide by the distance between the planes, so far is pushed past near: near
    // 0.3 with far 0.1 gives 0.301.
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, n, f);
    }
    return glm::perspective(fieldOfView * kDeg2Rad, aspect, n, f);
}

const Matrix4& Camera::WorldToClip() const {
    WorldToClipCache& c = worldToClip_;
    const uint64_t version = transform()->WorldVersion();
    const float aspect = Aspect();
    // The settings are public fields that change without notice, hence the comparison by value.
    // Whatever else ProjectionMatrix comes to depend on must be added here and to the cache, or a
    // stale matrix is returned.
    if (c.version != version || c.fieldOfView != fieldOfView || c.nearClipPlane != nearClipPlane ||
        c.farClipPlane != farClipPlane || c.orthographic != orthographic ||
        c.orthographicSize != orthographicSize || c.aspect != aspect) {
        c = {version, fieldOfView, nearClipPlane, farClipPlane, orthographicSize, aspect, orthographic,
             ProjectionMatrix(aspect) * WorldToCameraMatrix()};
    }
    return c.matrix;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    Vector4 clip = WorldToClip() * Vector4(world, 1.0f);
    float w = clip.w;
    // On the eye plane itself the projection is undefined; keep it finite.
    if (std::abs(w) < 1e-12f) w = std::copysign(1e-12f, w);
    // Depth is measured along the forward axis in world units, not taken from clip space, because
    // ViewportToWorldPoint expects it in that form.
    float z = Dot(world - t->Position(), t->Forward());
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}
Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / static_cast<float>(std::max(1, PixelWidth())),
            s.y / static_cast<float>(std::max(1, PixelHeight())), s.z};
}
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // In perspective the view grows with distance: at 60 degrees and z = 10 the half height is
    // about 5.77, so v.y = 1 lies that far above the axis. An orthographic view has the same size
    // at every depth.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad * 0.5f) * v.z;
    float halfW = halfH * Aspect();
    Vector3 local((2.0f * v.x - 1.0f) * halfW, (2.0f * v.y - 1.0f) * halfH, v.z);
    const Transform* t = transform();
    return t->Position() + t->Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Two points one unit apart in depth give the direction for both modes: parallel rays when
    // orthographic, spreading ones in perspective.
    Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.0f});
    return {nearPoint, Normalized(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

}  // namespace furrow
