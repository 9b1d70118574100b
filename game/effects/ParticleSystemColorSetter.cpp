/*
 * Applies one colour to a list of particle systems, where each entry chooses which part of its
 * system takes it. The list form calls the single form entry by entry. Material mode passes the
 * work on to RendererColorSetter, while the other two modes write to the particle system itself.
 */
#include "game/effects/ParticleSystemColorSetter.h"

#include "engine/content/FieldTraits.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "game/effects/RendererColorSetter.h"

namespace furrow {

void ParticleSystemColorSetter::ColorData::Describe(StructFields<ColorData>& f) {
    f.Field("particleSystem", &ColorData::particleSystem);
    f.Field("colorMode", &ColorData::colorMode);
}

void ParticleSystemColorSetter::SetColor(ParticleSystem* ps, ColorModeEnum colorMode,
                                         const Color& color) {
    if (!ps) return;
    switch (colorMode) {
        case ColorModeEnum::start:
            ps->startColor = color;
            break;
        case ColorModeEnum::lifetime: {
            ParticleSystemMinMaxGradient& g = ps->colorOverLifetime;
            // Random colours collapse to one fixed colour here. A mode that neither branch names
            // is left unchanged.
            if (g.mode == ParticleSystemGradientMode::Color ||
                g.mode == ParticleSystemGradientMode::RandomColor) {
                g.mode = ParticleSystemGradientMode::Color;
                g.color = color;
            } else if (g.mode == ParticleSystemGradientMode::Gradient) {
                std::vector<GradientColorKey> keys = g.gradient.ColorKeys();
                // Saturation is 0 when red, green and blue are equal, so a (0.5, 0.5, 0.5) key
                // stays, while (1, 0.5, 0.5), with s = 0.5, is replaced outright rather than
                // blended.
                for (GradientColorKey& key : keys)
                    if (RgbToHsv(key.color).s > 0.0f) key.color = color;
                // Colour keys carry no alpha here: the alpha keys keep the fade.
                g.gradient.SetKeys(std::move(keys), g.gradient.AlphaKeys());
            }
            break;
        }
        case ColorModeEnum::material:
            // The true keeps each material's own alpha, so color.a has no effect in this mode.
            RendererColorSetter::SetColor(ps->gameObject()->GetComponent<RendererComponent>(),
                                          color, true);
            break;
    }
}

void ParticleSystemColorSetter::SetColorAll(const std::vector<ColorData>& datas,
                                            const Color& color) {
    for (const ColorData& d : datas) SetColor(d, color);
}

}  // namespace furrow
