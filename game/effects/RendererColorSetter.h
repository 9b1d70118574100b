#pragma once
// Recolours renderers by pointing them at cached coloured copies of their own materials
// (MaterialProvider), so the shared originals stay untouched.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/Component.h"

namespace furrow {

class RendererColorSetter : public Component {
public:
    // Editor values.
    std::vector<Ref<RendererComponent>> renderers;

    // keepAlpha keeps each material's own alpha instead of the colour's.
    static void SetColor(RendererComponent* renderer, const Color& color, bool keepAlpha);
    static void SetColorAll(const std::vector<Ref<RendererComponent>>& list, const Color& color,
                            bool keepAlpha);
    void SetColorAll(const Color& color, bool keepAlpha) {
        SetColorAll(renderers, color, keepAlpha);
    }
    void SetColorAll(const Color& color) { SetColorAll(renderers, color, false); }
};

}  // namespace furrow
