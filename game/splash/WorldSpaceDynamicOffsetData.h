#pragma once
// The wobble along a splash, axis by axis.
#include "game/splash/SingleAxisDynamicOffsetData.h"

namespace furrow {

class WorldSpaceDynamicOffsetData {
public:
    static void Describe(StructFields<WorldSpaceDynamicOffsetData>& fields);

    SingleAxisDynamicOffsetData XAxis;
    SingleAxisDynamicOffsetData YAxis;
    SingleAxisDynamicOffsetData ZAxis;
};

}  // namespace furrow
