#include "game/splash/WorldSpaceOffsetData.h"

namespace furrow {

Vector3 WorldSpaceOffsetData::GetOffset() const {
    // Separate statements: the draws must come in axis order.
    const float x = XAxis.GetOffset();
    const float y = YAxis.GetOffset();
    const float z = ZAxis.GetOffset();
    return {x, y, z};
}

}  // namespace furrow
