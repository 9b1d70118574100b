#pragma once
// Keeps a screen UI element over a point of the world, so that a station's ring and price
// board stay on the station while the camera moves. With a ground radius, the element is also
// sized to the circle of that radius on the ground as the camera sees it, so a ring sprite in
// it lies around the spot. Put it on an element anchored at the canvas's bottom left.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace furrow {

class Canvas;
class RectTransform;

class StationScreenAnchor : public Component {
public:
    // After the camera has followed the vehicle.
    int ExecutionOrder() const override { return 1000; }

    void LateUpdate() override;
    // Places the element now (also used before the first frame).
    void Place();

    // Editor values.
    Ref<GameObject> target;
    Vector3 offset{0.0f};
    // World units; 0 keeps the element's own size.
    float groundRadius = 0.0f;

private:
    // Found once: every station places its element every frame.
    Ref<RectTransform> rect_;
    Ref<Canvas> canvas_;
};

}  // namespace furrow
