#pragma once
// Tweens a 3-vector axis by axis. The record is let go at the end, on Cancell, and whenever
// the tweener is enabled, so a pooled instance never carries an old tween into a new use.
#include "engine/math/Math.h"
#include "game/splash/Tweener.h"

namespace furrow {

class Tweener_Vector3 : public Tweener<Vector3, Tweener_Vector3> {
public:
    void OnEnable() override { Drop(); }

protected:
    Vector3 Blend(const Vector3& from, const Vector3& to, float c) const override;
    bool DropsRecord() const override { return true; }
};

}  // namespace furrow
