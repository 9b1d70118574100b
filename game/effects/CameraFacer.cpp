#include "game/effects/CameraFacer.h"

#include "engine/scene/Transform.h"

namespace furrow {

void CameraFacer::Start() {
    camera = Camera::Main();
}

void CameraFacer::LateUpdate() {
    // A camera made after this facer started is picked up once it exists.
    if (!camera) camera = Camera::Main();
    const Camera* c = camera.Get();
    if (!c) return;
    const Vector3 forward = c->transform()->Forward();
    // A still camera leaves the sign untouched, so it does not count as moved every frame.
    if (Dot(transform()->Forward(), forward) < 0.999999f) transform()->SetForward(forward);
}

}  // namespace furrow
