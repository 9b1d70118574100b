#pragma once
// Recolours particle effects: their start colour, their colour over lifetime (gradient keys
// with any saturation take the colour; greys, white and black keep theirs) or their
// renderer's materials.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace furrow {

template <class S>
class StructFields;

class ParticleSystemColorSetter : public Component {
public:
    enum class ColorModeEnum { start = 0, lifetime = 1, material = 2 };

    struct ColorData {
        ColorData() = default;
        ColorData(ParticleSystem* system, ColorModeEnum mode)
            : particleSystem(system), colorMode(mode) {}
        Ref<ParticleSystem> particleSystem;
        ColorModeEnum colorMode = ColorModeEnum::start;

        ParticleSystem* GetParticleSystem() const { return particleSystem.Get(); }
        ColorModeEnum ColorMode() const { return colorMode; }
        void SetColorMode(ColorModeEnum mode) { colorMode = mode; }
        static void Describe(StructFields<ColorData>& f);
    };

    // Editor values.
    std::vector<ColorData> colorDatas;

    static void SetColor(ParticleSystem* particleSystem, ColorModeEnum colorMode,
                         const Color& color);
    static void SetColor(const ColorData& data, const Color& color) {
        SetColor(data.particleSystem.Get(), data.colorMode, color);
    }
    static void SetColorAll(const std::vector<ColorData>& datas, const Color& color);
    void SetColorAll(const Color& color) { SetColorAll(colorDatas, color); }
};

}  // namespace furrow
