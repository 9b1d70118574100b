/*
 * Lends a pooled carrier to a graphic and deactivates it once its splash list is empty.
 */
#include "game/splash/SplashObject3D.h"

#include "engine/scene/Transform.h"

namespace furrow {

SplashObject3D* SplashObject3D::Create(SplashObject3D* splashTemplate) {
    return splashTemplate ? splashTemplate->Get<SplashObject3D>(true) : nullptr;
}

void SplashObject3D::AttachGraphic(GameObject* value) {
    graphic.Reset(value);
    // Null only clears the reference; a graphic attached earlier keeps its parent.
    if (!value) return;
    Transform* t = value->transform();
    t->SetParent(transform(), false);
    t->SetLocalPosition(Vector3(0.0f));
    t->SetLocalEulerAngles(Vector3(0.0f));
    t->SetLocalScale(Vector3(1.0f));
}

void SplashObject3D::OnSplashEnds() {
    if (!splsahIndexes.empty()) return;
    gameObject()->SetActive(false);
    // Forgotten after the deactivation, so Graphic() still answers while SetActive() runs.
    graphic.Reset();
}

}  // namespace furrow
