/*
 * Sets the scale to zero before calling the Scaler, because the Scaler starts its tween from the
 * current scale.
 */
#include "game/farming/PlantGraphic_Seeded.h"

#include "engine/scene/Transform.h"
#include "game/farming/Scaler.h"

namespace furrow {

void PlantGraphic_Seeded::OnEnable() {
    transform()->SetLocalScale(Vector3(0.0f));
    if (scaler) scaler->Scale();
}

}  // namespace furrow
