/*
 * Projects a world point through the main camera each frame and writes the result into a UI
 * element's anchored position. LateUpdate only calls Place, which finds its own component
 * references when they are missing, so it can also be called before any frame has run. With a
 * ground radius set, Place projects further points around the centre to size the element.
 */
#include "game/stations/StationScreenAnchor.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace furrow {

void StationScreenAnchor::LateUpdate() {
    Place();
}

void StationScreenAnchor::Place() {
    if (!rect_) rect_.Reset(GetComponent<RectTransform>());
    if (!canvas_) canvas_.Reset(gameObject()->GetComponentInParent<Canvas>());
    RectTransform* rect = rect_.Get();
    GameObject* anchor = target.Get();
    Camera* camera = Camera::Main();
    Canvas* canvas = canvas_.Get();
    if (!rect || !anchor || !camera || !canvas) return;
    const Vector3 centre = anchor->transform()->Position() + offset;
    const Vector2 canvasSize = canvas->Size();
    // The viewport result is a fraction of the view, so x 0.25 on a canvas 1920 wide becomes 480.
    // The depth in z stays unscaled because the caller tests its sign.
    auto toCanvas = [&](const Vector3& world) {
        const Vector3 v = camera->WorldToViewportPoint(world);
        return Vector3(v.x * canvasSize.x, v.y * canvasSize.y, v.z);
    };
    const Vector3 c = toCanvas(centre);
    // Behind the camera, or over a spot not in the level now: nothing sensible to show.
    transform()->SetLocalScale(Vector3(c.z > 0.0f && anchor->ActiveInHierarchy() ? 1.0f : 0.0f));
    if (c.z <= 0.0f) return;
    rect->anchoredPosition = Vector2(c.x, c.y);
    if (groundRadius <= 0.0f) return;
    const Vector3 right = toCanvas(centre + Vector3(groundRadius, 0.0f, 0.0f));
    const Vector3 far = toCanvas(centre + Vector3(0.0f, 0.0f, groundRadius));
    const Vector3 near = toCanvas(centre - Vector3(0.0f, 0.0f, groundRadius));
    // Perspective makes the near and far halves of the circle differ in height, so the height is
    // measured edge to edge rather than by doubling one half.
    rect->sizeDelta = Vector2(2.0f * std::abs(right.x - c.x), std::abs(far.y - near.y));
}

}  // namespace furrow
