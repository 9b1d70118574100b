/*
 * Blends colours without clamping, as Tweener has already limited c to 0..1.
 */
#include "game/splash/Tweener_Color.h"

namespace furrow {

Color Tweener_Color::Blend(const Color& from, const Color& to, float c) const {
    return LerpUnclamped(from, to, c);
}

}  // namespace furrow
