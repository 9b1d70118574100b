#pragma once
// A UI text in the UI font, laid out in its rectangle by the alignment. Lines break at '\n'
// and, with wrap on, between words that would pass the right edge. The font size is in
// canvas units (the em size); glyphs are rasterised at the pixel size they appear at.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace furrow {

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    void Populate(DrawList2D& list, const UiPlacement& placement, const Color& tint) const override;

    // Size of the text unwrapped, in local units.
    Vector2 PreferredSize() const;

    // A glyph's pen position on its baseline, in local units.
    struct PlacedGlyph {
        uint32_t codepoint;
        Vector2 pen;
    };
    std::vector<PlacedGlyph> Layout(const Rect& rect) const;

    std::string text;
    float fontSize = 32.0f;
    Alignment alignment = Alignment::MiddleCenter;
    float lineSpacing = 1.0f;
    bool wrap = false;
    // Drawn around every glyph underneath it, outlineWidth canvas units wide.
    bool outline = false;
    Color outlineColor = Color{0, 0, 0, 1};
    float outlineWidth = 2.0f;
};

}  // namespace furrow
