/*
 * Each update turns the target's position plus worldOffset into viewport units, which serve
 * directly as anchors: (0.5, 0.5) is the middle of the view.
 */
#include "game/effects/OnScreenFollower.h"

namespace furrow {

void OnScreenFollower::Update() {
    const Transform* t = target.Get();
    RectTransform* rect = rectTransform.Get();
    const Camera* cam = camera ? camera.Get() : Camera::Main();
    if (!t || !rect || !cam) return;
    const Vector3 v = cam->WorldToViewportPoint(t->Position() + worldOffset);
    rect->anchorMin = {v.x, v.y};
    rect->anchorMax = {v.x, v.y};
}

}  // namespace furrow
