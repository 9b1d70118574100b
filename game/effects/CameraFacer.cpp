#include "game/effects/CameraFacer.h"

#include "engine/scene/Transform.h"

namespace furrow {

void CameraFacer::Start() {
    camera = Camera::Main();
}

void CameraFacer::LateUpdate() {
    // A camera made after this facer started is picked up once it exists.
    if (!camera) camera = Camera::Main();
    if (const Camera* c = camera.Get()) transform()->SetForward(c->transform()->Forward());
}

}  // namespace furrow
