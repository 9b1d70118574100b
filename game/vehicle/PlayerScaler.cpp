/*
 * Writes one factor to all three local axes, replacing any earlier scale.
 */
#include "game/vehicle/PlayerScaler.h"

#include "engine/scene/Transform.h"

namespace furrow {

void PlayerScaler::SetScale(float scale) {
    transform()->SetLocalScale(Vector3(scale));
}

}  // namespace furrow
