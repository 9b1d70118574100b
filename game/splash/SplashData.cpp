#include "game/splash/SplashData.h"

#include "engine/math/Random.h"

namespace furrow {

SplashData::~SplashData() = default;

float SplashData::GetDuration() const {
    return Random::Range(durationRange.x, durationRange.y);
}

Curve SplashData::GetLerpCurve() const {
    if (lerpCurves.empty()) return Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    return lerpCurves[static_cast<size_t>(Random::Range(0, static_cast<int>(lerpCurves.size())))];
}

}  // namespace furrow
