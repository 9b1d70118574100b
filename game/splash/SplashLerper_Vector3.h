/*
 * Stores the two end vectors and the latest result of a lerper, readable by all but set only from
 * derived classes, which decide what the vectors mean.
 */
#pragma once
// A lerper between two 3-vectors.
#include "engine/math/Math.h"
#include "game/splash/SplashLerper.h"

namespace furrow::Tamarind::Splash {

class SplashLerper_Vector3 : public SplashLerper {
public:
    const Vector3& Start() const { return start_; }
    const Vector3& End() const { return end_; }
    const Vector3& CurrentValue() const { return currentValue_; }

protected:
    SplashLerper_Vector3() = default;
    // CurrentValue() is still zero after this, even with a non-zero start, until a step sets it.
    SplashLerper_Vector3(const Vector3& start, const Vector3& end) : start_(start), end_(end) {}

    void SetStart(const Vector3& value) { start_ = value; }
    void SetEnd(const Vector3& value) { end_ = value; }
    void SetCurrentValue(const Vector3& value) { currentValue_ = value; }

private:
    Vector3 start_{0.0f};
    Vector3 end_{0.0f};
    Vector3 currentValue_{0.0f};
};

}  // namespace furrow::Tamarind::Splash
