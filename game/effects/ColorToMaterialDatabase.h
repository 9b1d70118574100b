#pragma once
// Which materials a renderer wears for each shared colour asset.
#include <vector>

#include "engine/content/Asset.h"
#include "engine/render/Material.h"
#include "game/core/ScriptableValue.h"

namespace furrow {

template <class S>
class StructFields;

struct ColorMaterialPair {
    Ref<ScriptableColor> color;
    std::vector<Ref<Material>> materials;

    const ScriptableColor* Color() const { return color.Get(); }
    const std::vector<Ref<Material>>& Materials() const { return materials; }
    static void Describe(StructFields<ColorMaterialPair>& f);
};

class ColorToMaterialDatabase : public Asset {
public:
    std::vector<ColorMaterialPair> colorMaterialPairs;

    // The first pair naming this very colour asset; none when no pair does.
    const std::vector<Ref<Material>>* GetMaterials(const ScriptableColor* color) const;
};

}  // namespace furrow
