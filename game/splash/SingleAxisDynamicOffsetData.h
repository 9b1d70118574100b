#pragma once
// One axis of the wobble along a splash: a random amplitude times a randomly chosen curve of
// the progress. The wobble is added on top of the blend, so curves meant to land on the end
// point return to 0 at t = 1.
#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/Math.h"

namespace furrow {

template <class S>
class StructFields;

class SingleAxisDynamicOffsetData {
public:
    float GetMultiplier() const;
    // One of offsetCurve, or the straight line from (0, 0) to (1, 1) when there is none.
    Curve GetCurve() const;

    static void Describe(StructFields<SingleAxisDynamicOffsetData>& fields);

    Vector2 offsetMultiplier{0.0f, 0.0f};
    std::vector<Curve> offsetCurve;
};

}  // namespace furrow
