/*
 * Runs on every late update and writes the position as a four-component vector with w at 0;
 * without a material it does nothing.
 */
#include "game/farming/PlantForceSetter.h"

#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace furrow {

void PlantForceSetter::LateUpdate() {
    if (!material) return;
    const Vector3 p = transform()->Position();
    material->SetVector(key, Vector4(p, 0.0f));
}

}  // namespace furrow
