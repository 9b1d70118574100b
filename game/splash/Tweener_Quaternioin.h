#pragma once
// Tweens a rotation by normalised linear blending along the shorter arc. The record is let go
// at the end and on Cancell.
#include "engine/math/Math.h"
#include "game/splash/Tweener.h"

namespace furrow {

class Tweener_Quaternioin : public Tweener<Quaternion, Tweener_Quaternioin> {
protected:
    Quaternion Blend(const Quaternion& from, const Quaternion& to, float c) const override;
    bool DropsRecord() const override { return true; }
};

}  // namespace furrow
