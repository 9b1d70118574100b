/*
 * Multiplies two random draws, taken in separate statements because C++ leaves the evaluation
 * order of a product's operands open.
 */
#include "game/splash/SingleAxisOffsetData.h"

#include "engine/math/Random.h"

namespace furrow {

float SingleAxisOffsetData::GetOffset() const {
    const float r = Random::Range(offsetRange.x, offsetRange.y);
    const float m = Random::Range(offsetMultiplier.x, offsetMultiplier.y);
    return r * m;
}

}  // namespace furrow
