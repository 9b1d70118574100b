#pragma once
// Swaps renderers' materials for the set the database keeps for a colour asset.
#include <vector>

#include "engine/render/RendererComponent.h"
#include "engine/scene/Component.h"
#include "game/effects/ColorToMaterialDatabase.h"

namespace furrow {

class RendererMaterialSetter : public Component {
public:
    // Editor values.
    std::vector<Ref<RendererComponent>> renderers;
    Ref<ColorToMaterialDatabase> colorToMaterialDatabase;

    // A colour the database does not know leaves the renderer as it is.
    void SetColor(RendererComponent* renderer, const ScriptableColor* color);
    void SetColorAll(const std::vector<Ref<RendererComponent>>& list, const ScriptableColor* color);
    void SetColorAll(const ScriptableColor* color) { SetColorAll(renderers, color); }
};

}  // namespace furrow
