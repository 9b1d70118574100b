/*
 * Moves by the fraction c: 10 to 20 at 0.25 gives 12.5.
 */
#include "game/splash/Tweener_Float.h"

namespace furrow {

float Tweener_Float::Blend(const float& from, const float& to, float c) const {
    return from + (to - from) * c;
}

}  // namespace furrow
