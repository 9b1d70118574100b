#pragma once
// Pins a UI rectangle (both anchors) to where a world point shows on screen.
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace furrow {

class OnScreenFollower : public Component {
public:
    // Editor values.
    Ref<Transform> target;
    Ref<Camera> camera;  // the main camera when empty
    Vector3 worldOffset{0.0f};
    Vector3 viewportOffset{0.0f};  // kept for content; not applied

    Ref<RectTransform> rectTransform;

    Transform* Target() const { return target.Get(); }
    void SetTarget(Transform* t) { target = t; }

    void Awake() override { rectTransform = GetComponent<RectTransform>(); }
    void Update() override;
};

}  // namespace furrow
