#pragma once
// One axis of a random point offset: a value drawn from offsetRange times one drawn from
// offsetMultiplier. Ranges are (min, max).
#include "engine/math/Math.h"

namespace furrow {

template <class S>
class StructFields;

class SingleAxisOffsetData {
public:
    // Draws the range's value first, then the multiplier's.
    float GetOffset() const;

    static void Describe(StructFields<SingleAxisOffsetData>& fields);

    Vector2 offsetMultiplier{1.0f, 1.0f};
    Vector2 offsetRange{0.0f, 0.0f};
};

}  // namespace furrow
