#pragma once
// The world-text font: printable ASCII rasterised once from the engine font into one
// white-on-transparent picture, with each glyph's place in it and its advance.
#include <array>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Image2D.h"

namespace furrow {

class GlyphAtlas {
public:
    struct Glyph {
        Vector2 uvMin{0.0f}, uvMax{0.0f};  // uv (0, 0) is the top left
        Vector2 offset{0.0f};              // top left from the pen, pixels, y down
        Vector2 size{0.0f};                // pixels
        float advance = 0.0f;
    };

    // The shared atlas; `Ok()` is false when the font file could not be read.
    static const GlyphAtlas& Get();

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    const Image2D& Picture() const { return picture_; }
    float PixelHeight() const { return pixelHeight_; }
    float Ascent() const { return ascent_; }
    // Characters outside printable ASCII draw as '?'.
    const Glyph& Lookup(unsigned char c) const;

private:
    GlyphAtlas();
    static constexpr int kFirst = 32, kCount = 95;
    std::array<Glyph, kCount> glyphs_{};
    Image2D picture_;
    float pixelHeight_ = 48.0f;
    float ascent_ = 0.0f;
    bool ok_ = false;
    std::string error_;
};

}  // namespace furrow
