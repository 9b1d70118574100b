/*
 * Compares squared distances each frame, which saves a square root, and switches either the
 * renderer or the whole object.
 */
#include "game/effects/ObjectCuller.h"

#include "engine/render/Camera.h"

namespace furrow {

void ObjectCuller::Awake() {
    if (Camera* c = Camera::Main()) camera = c->transform();
}

void ObjectCuller::Update() {
    // Tries again whenever no camera is held, for instance when none existed at Awake.
    if (!camera)
        if (Camera* c = Camera::Main()) camera = c->transform();
    const Transform* eye = camera.Get();
    if (!eye) return;
    RendererComponent* renderer = targetRenderer.Get();
    // The renderer takes precedence; targetObject counts only without one.
    GameObject* target = renderer ? renderer->gameObject() : targetObject.Get();
    if (!target) return;
    // A target exactly at the threshold is still shown.
    const bool near =
        SqrMagnitude(target->transform()->Position() - eye->Position()) <= thresholdSquared;
    // Writes only on a change: setting the same state every frame is not free.
    if (renderer) {
        if (renderer->Enabled() != near) renderer->SetEnabled(near);
    } else if (target->ActiveSelf() != near) {
        target->SetActive(near);
    }
}

bool ObjectCuller::IsShown() const {
    if (const RendererComponent* r = targetRenderer.Get()) return r->Enabled();
    const GameObject* t = targetObject.Get();
    return t && t->ActiveSelf();
}

}  // namespace furrow
