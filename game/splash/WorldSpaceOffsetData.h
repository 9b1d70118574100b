#pragma once
// A random offset of a splash's start or end point, axis by axis.
#include "engine/math/Math.h"
#include "game/splash/SingleAxisOffsetData.h"

namespace furrow {

class WorldSpaceOffsetData {
public:
    // X, then Y, then Z.
    Vector3 GetOffset() const;

    static void Describe(StructFields<WorldSpaceOffsetData>& fields);

    SingleAxisOffsetData XAxis;
    SingleAxisOffsetData YAxis;
    SingleAxisOffsetData ZAxis;
};

}  // namespace furrow
