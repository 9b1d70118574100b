/*
 * Reads the font file, bakes its glyphs into a single coverage bitmap and repacks that into an
 * RGBA picture with a table of glyph boxes. All the work happens in the constructor, which runs on
 * the first Get(); later calls return the same object. A failure leaves early with error_ set and
 * ok_ still false, so check Ok() before using the picture or the glyphs.
 */
#include "engine/render/GlyphAtlas.h"

#include <fstream>
#include <iterator>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Private copy: other parts of the engine may compile their own.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#ifndef FURROW_FONT_PATH
#define FURROW_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace furrow {

const GlyphAtlas& GlyphAtlas::Get() {
    static const GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    std::ifstream in(FURROW_FONT_PATH, std::ios::binary);
    std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (font.empty()) {
        error_ = std::string("cannot read the font ") + FURROW_FONT_PATH;
        return;
    }
    const int w = 512, h = 512;
    std::vector<unsigned char> alpha(static_cast<size_t>(w * h));
    stbtt_bakedchar baked[kCount];
    // A positive result means that all kCount glyphs fitted. Zero or a negative count means that
    // some did not, and the atlas is then given up rather than used with gaps.
    if (stbtt_BakeFontBitmap(font.data(), 0, pixelHeight_, alpha.data(), w, h, kFirst, kCount,
                             baked) <= 0) {
        error_ = std::string("cannot rasterise the font ") + FURROW_FONT_PATH;
        return;
    }
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, font.data(), 0)) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        // The font gives its ascent in its own units; the scale turns it into pixels at the baked
        // height.
        ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, pixelHeight_);
    }
    picture_.width = w;
    picture_.height = h;
    picture_.rgba.resize(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < alpha.size(); ++i) {
        // White everywhere with coverage in alpha, so a tint multiplied in gives the text colour
        // unchanged.
        picture_.rgba[i * 4 + 0] = picture_.rgba[i * 4 + 1] = picture_.rgba[i * 4 + 2] = 255;
        picture_.rgba[i * 4 + 3] = alpha[i];
    }
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[i];
        Glyph& g = glyphs_[static_cast<size_t>(i)];
        g.uvMin = {static_cast<float>(b.x0) / w, static_cast<float>(b.y0) / h};
        g.uvMax = {static_cast<float>(b.x1) / w, static_cast<float>(b.y1) / h};
        g.offset = {b.xoff, b.yoff};
        g.size = {static_cast<float>(b.x1 - b.x0), static_cast<float>(b.y1 - b.y0)};
        g.advance = b.xadvance;
    }
    ok_ = true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Lookup(unsigned char c) const {
    // Codes 32 to 126 are in the table. 127 becomes '?' (63), which reads entry 63 - 32 = 31.
    if (c < kFirst || c >= kFirst + kCount) c = '?';
    return glyphs_[static_cast<size_t>(c - kFirst)];
}

}  // namespace furrow
