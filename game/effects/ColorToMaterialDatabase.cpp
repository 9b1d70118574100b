/*
 * Finds the materials paired with a colour asset by walking the pairs in order, and names a pair's
 * fields for content.
 */
#include "game/effects/ColorToMaterialDatabase.h"

#include "engine/content/FieldTraits.h"
#include "engine/scene/Component.h"

namespace furrow {

void ColorMaterialPair::Describe(StructFields<ColorMaterialPair>& f) {
    f.Field("color", &ColorMaterialPair::color);
    f.Field("materials", &ColorMaterialPair::materials);
}

const std::vector<Ref<Material>>* ColorToMaterialDatabase::GetMaterials(
    const ScriptableColor* color) const {
    // Without this check a null colour would match the first pair whose own colour is unset.
    if (!color) return nullptr;
    for (const ColorMaterialPair& pair : colorMaterialPairs)
        if (pair.color.Get() == color) return &pair.materials;
    return nullptr;
}

}  // namespace furrow
