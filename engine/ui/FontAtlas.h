#pragma once
// The UI font and the texture its glyphs are rasterised into on first use, one set per pixel
// size, so that text is drawn at the pixel size the player sees rather than scaled. When the
// texture fills up it is emptied and refilled by whoever draws next (the UI system redraws
// its frame once when that happens). Texels are white with the glyph coverage as alpha;
// the vertex colour gives the text its colour.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Image2D.h"

namespace furrow {

class FontAtlas {
public:
    struct Glyph {
        Vector2 uvMin{0.0f};   // top left in the texture
        Vector2 uvMax{0.0f};   // bottom right
        Vector2 offset{0.0f};  // bottom left of the picture from the pen on the baseline, y up
        Vector2 size{0.0f};    // pixels at the raster size; zero for blanks
    };

    // The font named at build time; loaded on first use.
    static FontAtlas& Default();

    // A font that cannot be read logs one engine error and draws nothing.
    explicit FontAtlas(const std::string& fontPath, int textureSize = 1024);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool Loaded() const;
    // Vertical metrics and advances, in ems (multiply by the font size).
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }  // negative: below the baseline
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }
    float Advance(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right) const;

    // Glyphs of one size are shared by every size that rounds to it, which keeps the texture
    // from filling up while a text bounces through many scales.
    static int RasterSize(float pixels);
    // The glyph at a raster size, rasterised now if new; none when the texture is full.
    const Glyph* GetGlyph(uint32_t codepoint, int rasterSize);

    const Image2D& Texture() const { return texture_; }
    bool Overflowed() const { return overflowed_; }
    void Reset();

    // One glyph's coverage (0-255, rows from the top) outside the texture; offset as in Glyph.
    bool Rasterize(uint32_t codepoint, float pixels, std::vector<uint8_t>& coverage, int& width,
                   int& height, Vector2& offset) const;

private:
    struct Font;
    int GlyphIndex(uint32_t codepoint) const;

    std::unique_ptr<Font> font_;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.0f;
    Image2D texture_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    mutable std::unordered_map<uint32_t, int> indices_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool overflowed_ = false;
};

}  // namespace furrow
