/*
 * Leaves the rotation blend to Lerp, with c already clamped by Tweener.
 */
#include "game/splash/Tweener_Quaternioin.h"

namespace furrow {

Quaternion Tweener_Quaternioin::Blend(const Quaternion& from, const Quaternion& to, float c) const {
    return Lerp(from, to, c);
}

}  // namespace furrow
