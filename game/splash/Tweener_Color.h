#pragma once
// Tweens a colour channel by channel; the record stays readable after the end and after
// Cancell.
#include "engine/math/Color.h"
#include "game/splash/Tweener.h"

namespace furrow {

class Tweener_Color : public Tweener<Color, Tweener_Color> {
protected:
    Color Blend(const Color& from, const Color& to, float c) const override;
};

}  // namespace furrow
