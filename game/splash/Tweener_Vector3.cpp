/*
 * Applies one c to all axes: (0, 0, 0) to (4, 8, 0) at 0.5 gives (2, 4, 0).
 */
#include "game/splash/Tweener_Vector3.h"

namespace furrow {

Vector3 Tweener_Vector3::Blend(const Vector3& from, const Vector3& to, float c) const {
    return LerpUnclamped(from, to, c);
}

}  // namespace furrow
