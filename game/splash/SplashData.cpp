/*
 * Draws a run's duration and easing curve at random, so two calls can differ.
 */
#include "game/splash/SplashData.h"

#include "engine/math/Random.h"

namespace furrow {

// Pure virtual in the header, yet this body is needed because derived destructors call it.
SplashData::~SplashData() = default;

float SplashData::GetDuration() const {
    return Random::Range(durationRange.x, durationRange.y);
}

Curve SplashData::GetLerpCurve() const {
    // Made once: copies share its keys.
    static const Curve straight = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    if (lerpCurves.empty()) return straight;
    return lerpCurves[static_cast<size_t>(Random::Range(0, static_cast<int>(lerpCurves.size())))];
}

}  // namespace furrow
