/*
 * Corrects the up direction in LateUpdate, and only once it is off by more than about 0.08 degrees
 * (a dot product under 0.999999).
 */
#include "game/effects/UpFacer.h"

namespace furrow {

void UpFacer::LateUpdate() {
    const Transform* s = hasSpace ? space.Get() : nullptr;
    const Vector3 up = s ? s->Up() : Vector3(0.0f, 1.0f, 0.0f);
    if (Dot(transform()->Up(), up) < 0.999999f) transform()->SetUp(up);
}

}  // namespace furrow
