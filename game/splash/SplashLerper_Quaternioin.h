/*
 * Stores the two end rotations and the latest result for a rotation lerper. Anyone may read them,
 * but constructing and setting are left to derived classes, which also do the blending.
 */
#pragma once
// A lerper between two rotations.
#include "engine/math/Math.h"
#include "game/splash/SplashLerper.h"

namespace furrow::Tamarind::Splash {

class SplashLerper_Quaternioin : public SplashLerper {
public:
    const Quaternion& Start() const { return start_; }
    const Quaternion& End() const { return end_; }
    const Quaternion& CurrentValue() const { return currentValue_; }

protected:
    SplashLerper_Quaternioin() = default;
    // currentValue_ is not taken from start: it stays the identity until the first
    // SetCurrentValue().
    SplashLerper_Quaternioin(const Quaternion& start, const Quaternion& end)
        : start_(start), end_(end) {}

    void SetStart(const Quaternion& value) { start_ = value; }
    void SetEnd(const Quaternion& value) { end_ = value; }
    void SetCurrentValue(const Quaternion& value) { currentValue_ = value; }

private:
    Quaternion start_ = QuatIdentity();
    Quaternion end_ = QuatIdentity();
    Quaternion currentValue_ = QuatIdentity();
};

}  // namespace furrow::Tamarind::Splash
