#pragma once
// The cache of coloured copies of materials: one copy per base material and exact colour,
// made on first request and kept for the rest of the run, so recolouring many renderers with
// the same colour shares one material (and one draw batch).
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace furrow {

class MaterialProvider : public Component {
public:
    ~MaterialProvider() override;

    // The live provider; made on first use on an object "_MaterialProvider" that survives
    // scene loads.
    static MaterialProvider* Instance();
    // None for no base.
    static Material* GetMaterial(Material* baseMaterial, const Color& color);

    size_t CopyCount() const;

private:
    struct Table {
        Ref<Material> base;
        std::vector<std::pair<Color, std::unique_ptr<Material>>> byColor;
    };
    Material* Find(Material* baseMaterial, const Color& color);

    std::vector<Table> allMaterialsDictionary;
    static inline MaterialProvider* _instance = nullptr;
};

}  // namespace furrow
