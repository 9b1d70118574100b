/*
 * Builds a recoloured list of materials for a renderer and assigns it in one go; the list form
 * repeats this for each renderer.
 */
#include "game/effects/RendererColorSetter.h"

#include "game/effects/MaterialProvider.h"

namespace furrow {

void RendererColorSetter::SetColor(RendererComponent* renderer, const Color& color,
                                   bool keepAlpha) {
    if (!renderer) return;
    // Editing a copy keeps the slot order, and empty slots stay empty.
    std::vector<Ref<Material>> materials = renderer->sharedMaterials;
    for (Ref<Material>& entry : materials) {
        Material* base = entry.Get();
        if (!base) continue;
        Color c = color;
        // Asking for alpha 1 on a material with alpha 0.4 requests a copy with 0.4.
        if (keepAlpha) c.a = base->color.a;
        entry = MaterialProvider::GetMaterial(base, c);
    }
    renderer->sharedMaterials = std::move(materials);
}

void RendererColorSetter::SetColorAll(const std::vector<Ref<RendererComponent>>& list,
                                      const Color& color, bool keepAlpha) {
    for (const auto& r : list) SetColor(r.Get(), color, keepAlpha);
}

}  // namespace furrow
