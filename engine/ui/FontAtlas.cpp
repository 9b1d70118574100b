/*
 * Loads a font with stb_truetype and packs glyph bitmaps into one texture, row by row. GetGlyph
 * serves a cached entry or rasterises a new one, and every bitmap added raises the texture
 * version. When a glyph finds no room, overflowed_ is set and null returned until Reset empties
 * the texture. Rasterize produces a bitmap without touching the texture. If loading fails, font_
 * stays null and the glyph methods return zero, null or false.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

// Static so that another user of the header in this library cannot clash with these symbols.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace furrow {

// The stb font info points into data, so both live together and the bytes must not be changed or
// moved elsewhere.
struct FontAtlas::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 0.0f;  // font units to ems
};

namespace {
// Empty texels between glyphs keep filtering from picking up a neighbour's coverage.
constexpr int kPadding = 1;
// Must stay below 256, because GetGlyph packs the size into eight bits of its key.
constexpr int kMaxRasterSize = 160;
}  // namespace

FontAtlas& FontAtlas::Default() {
    static FontAtlas atlas(FURROW_FONT_PATH);
    return atlas;
}

FontAtlas::FontAtlas(const std::string& fontPath, int textureSize) {
    texture_.width = textureSize;
    texture_.height = textureSize;
    texture_.rgba.assign(static_cast<size_t>(textureSize) * textureSize * 4, 0);
    // White everywhere, so filtering at glyph edges never pulls in a dark fringe.
    for (size_t i = 0; i < texture_.rgba.size(); i += 4)
        texture_.rgba[i] = texture_.rgba[i + 1] = texture_.rgba[i + 2] = 255;

    std::ifstream in(fontPath, std::ios::binary);
    auto font = std::make_unique<Font>();
    font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (font->data.empty() || !stbtt_InitFont(&font->info, font->data.data(),
                                              stbtt_GetFontOffsetForIndex(font->data.data(), 0))) {
        log::EngineError("cannot read the UI font " + fontPath + "; text will not be drawn");
        return;
    }
    // The scale for one pixel per em turns font units into ems: with 1000 units per em, an advance
    // of 600 becomes 0.6, or 12 pixels at size 20.
    font->emScale = stbtt_ScaleForMappingEmToPixels(&font->info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * font->emScale;
    descent_ = static_cast<float>(descent) * font->emScale;
    lineGap_ = static_cast<float>(gap) * font->emScale;
    // Assigned only after everything succeeded, so a non-null font_ means a usable font.
    font_ = std::move(font);
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::Loaded() const {
    return font_ != nullptr;
}

// Needs a loaded font; callers check font_ first. Index 0, the missing glyph, is cached like any
// other.
int FontAtlas::GlyphIndex(uint32_t codepoint) const {
    auto it = indices_.find(codepoint);
    if (it != indices_.end()) return it->second;
    int index = stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codepoint));
    indices_.emplace(codepoint, index);
    return index;
}

float FontAtlas::Advance(uint32_t codepoint) const {
    if (!font_) return 0.0f;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font_->info, GlyphIndex(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * font_->emScale;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
    if (!font_) return 0.0f;
    return static_cast<float>(
               stbtt_GetGlyphKernAdvance(&font_->info, GlyphIndex(left), GlyphIndex(right))) *
           font_->emScale;
}

int FontAtlas::RasterSize(float pixels) {
    // Written as a negation so that NaN also ends up as 1.
    if (!(pixels >= 1.0f)) return 1;
    // Capped before rounding, so a huge value never reaches the integer conversion.
    int px = static_cast<int>(std::lround(std::min(pixels, static_cast<float>(kMaxRasterSize))));
    // Small sizes exactly; above, steps of 4 px (under 8 % apart) are indistinguishable.
    if (px > 48) px = (px + 2) / 4 * 4;
    return std::clamp(px, 1, kMaxRasterSize);
}

const FontAtlas::Glyph* FontAtlas::GetGlyph(uint32_t codepoint, int rasterSize) {
    if (!font_) return nullptr;
    rasterSize = std::clamp(rasterSize, 1, kMaxRasterSize);
    // The size fills the low eight bits and the codepoint the bits above, so 65 at size 20 gives
    // 65 × 256 + 20 = 16660.
    uint64_t key = (static_cast<uint64_t>(codepoint) << 8) | static_cast<uint64_t>(rasterSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    int index = GlyphIndex(codepoint);
    float scale = stbtt_ScaleForMappingEmToPixels(&font_->info, static_cast<float>(rasterSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font_->info, index, scale, scale, &x0, &y0, &x1, &y1);
    Glyph glyph;
    int w = x1 - x0, h = y1 - y0;
    // Blanks such as a space take no room but are still cached with zero size, so null is left to
    // mean no font or no room.
    if (w > 0 && h > 0 && !stbtt_IsGlyphEmpty(&font_->info, index)) {
        // Starts a new row below the tallest glyph of this one. At shelfX_ 1010 in a 1024 texture,
        // a glyph 20 wide would need 1031.
        if (shelfX_ + w + kPadding > texture_.width) {
            shelfY_ += shelfHeight_ + kPadding;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + kPadding > texture_.height || w + kPadding > texture_.width) {
            // The glyph is not cached, so a call after Reset tries it again.
            overflowed_ = true;
            return nullptr;
        }
        int px = shelfX_ + kPadding, py = shelfY_ + kPadding;
        std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&font_->info, coverage.data(), w, h, w, scale, scale, index);
        // Only alpha is written; the colour stays white.
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                texture_.rgba[(static_cast<size_t>(py + row) * texture_.width + px + col) * 4 + 3] =
                    coverage[static_cast<size_t>(row) * w + col];
        shelfX_ += w + kPadding;
        shelfHeight_ = std::max(shelfHeight_, h);
        ++texture_.version;
        float tw = static_cast<float>(texture_.width), th = static_cast<float>(texture_.height);
        glyph.uvMin = Vector2(static_cast<float>(px) / tw, static_cast<float>(py) / th);
        glyph.uvMax = Vector2(static_cast<float>(px + w) / tw, static_cast<float>(py + h) / th);
        // The box has y pointing down from the baseline, the offset y up: a descender with y1 = 4
        // gives -4.
        glyph.offset = Vector2(static_cast<float>(x0), static_cast<float>(-y1));
        glyph.size = Vector2(static_cast<float>(w), static_cast<float>(h));
    }
    // Map elements keep their address when others are added, so the pointer holds until Reset.
    return &glyphs_.emplace(key, glyph).first->second;
}

// Glyph pointers and texture coordinates obtained earlier are invalid after this.
void FontAtlas::Reset() {
    glyphs_.clear();
    for (size_t i = 3; i < texture_.rgba.size(); i += 4) texture_.rgba[i] = 0;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    overflowed_ = false;
    ++texture_.version;
}

// Uses the exact pixel size, neither rounded nor capped. For a blank it returns false with width
// and height set, but coverage and offset untouched.
bool FontAtlas::Rasterize(uint32_t codepoint, float pixels, std::vector<uint8_t>& coverage,
                          int& width, int& height, Vector2& offset) const {
    if (!font_) return false;
    int index = GlyphIndex(codepoint);
    float scale = stbtt_ScaleForMappingEmToPixels(&font_->info, pixels);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font_->info, index, scale, scale, &x0, &y0, &x1, &y1);
    width = x1 - x0;
    height = y1 - y0;
    if (width <= 0 || height <= 0) return false;
    coverage.assign(static_cast<size_t>(width) * height, 0);
    stbtt_MakeGlyphBitmap(&font_->info, coverage.data(), width, height, width, scale, scale, index);
    offset = Vector2(static_cast<float>(x0), static_cast<float>(-y1));
    return true;
}

}  // namespace furrow
