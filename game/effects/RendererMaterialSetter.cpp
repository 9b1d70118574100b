/*
 * Looks a colour asset up in the database and gives the renderer the whole list found there,
 * replacing its material slots rather than tinting them.
 */
#include "game/effects/RendererMaterialSetter.h"

namespace furrow {

void RendererMaterialSetter::SetColor(RendererComponent* renderer, const ScriptableColor* color) {
    const ColorToMaterialDatabase* db = colorToMaterialDatabase.Get();
    // A missing database gives null as well, so it also changes nothing.
    const std::vector<Ref<Material>>* materials = db ? db->GetMaterials(color) : nullptr;
    if (!renderer || !materials) return;
    renderer->sharedMaterials = *materials;
}

void RendererMaterialSetter::SetColorAll(const std::vector<Ref<RendererComponent>>& list,
                                         const ScriptableColor* color) {
    for (const auto& r : list) SetColor(r.Get(), color);
}

}  // namespace furrow
