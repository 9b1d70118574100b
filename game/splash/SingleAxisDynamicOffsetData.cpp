/*
 * Draws one axis's wobble amplitude and curve at random, afresh on each call.
 */
#include "game/splash/SingleAxisDynamicOffsetData.h"

#include "engine/math/Random.h"

namespace furrow {

float SingleAxisDynamicOffsetData::GetMultiplier() const {
    return Random::Range(offsetMultiplier.x, offsetMultiplier.y);
}

Curve SingleAxisDynamicOffsetData::GetCurve() const {
    // Made once: copies share its keys.
    static const Curve straight = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    if (offsetCurve.empty()) return straight;
    // Relies on the integer Range leaving out its upper bound: three curves give indices 0 to 2.
    return offsetCurve[static_cast<size_t>(Random::Range(0, static_cast<int>(offsetCurve.size())))];
}

}  // namespace furrow
