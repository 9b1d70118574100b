#include "game/effects/UpFacer.h"

namespace furrow {

void UpFacer::LateUpdate() {
    const Transform* s = hasSpace ? space.Get() : nullptr;
    transform()->SetUp(s ? s->Up() : Vector3(0.0f, 1.0f, 0.0f));
}

}  // namespace furrow
