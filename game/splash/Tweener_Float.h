#pragma once
// Tweens a number; the record stays readable after the end and after Cancell.
#include "game/splash/Tweener.h"

namespace furrow {

class Tweener_Float : public Tweener<float, Tweener_Float> {
protected:
    float Blend(const float& from, const float& to, float c) const override;
};

}  // namespace furrow
