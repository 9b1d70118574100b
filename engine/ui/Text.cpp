/*
 * Turns a UTF-8 string into placed glyph quads. The text is decoded to codepoints, split into
 * lines, and given one pen position per codepoint; Populate then turns those pens into textured
 * quads in the draw list. Layout and PreferredSize share the same decoding and line breaking, so
 * measured and drawn sizes follow the same rules. Font metrics are per unit of font size and are
 * scaled here, and y grows upwards, so later lines have smaller baselines.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FontAtlas.h"

namespace furrow {
namespace {

// Malformed bytes read as U+FFFD rather than stopping the text.
std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A stray continuation byte, or a sequence that runs past the end of the string, costs one
        // byte and gives one U+FFFD.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9
        // gives 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : (c & (0x3Fu >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is still read.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

struct Line {
    size_t begin, end;  // codepoint range, without the break
    float width;
};

// Kerning counts only between pairs inside the range, so a line's width ignores the space or break
// it ends at. Layout must advance its pen the same way, or centred and right-aligned lines drift.
float RunWidth(const FontAtlas& font, const std::vector<uint32_t>& cps, size_t begin, size_t end,
               float size) {
    float w = 0.0f;
    for (size_t i = begin; i < end; ++i) {
        w += font.Advance(cps[i]) * size;
        if (i + 1 < end) w += font.Kerning(cps[i], cps[i + 1]) * size;
    }
    return w;
}

// A maxWidth of zero or less turns wrapping off. The result has at least one line, even for no
// codepoints, which keeps the callers' lines.size() - 1 from wrapping around.
std::vector<Line> BreakLines(const FontAtlas& font, const std::vector<uint32_t>& cps, float size,
                             float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    // Runs one past the end so that the last paragraph is flushed too; a trailing '\n' therefore
    // adds an empty line.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != '\n') continue;
        // One paragraph [start, i).
        size_t lineStart = start;
        while (maxWidth > 0 && RunWidth(font, cps, lineStart, i, size) > maxWidth) {
            // The last space whose preceding words still fit.
            size_t cut = SIZE_MAX;
            // Starting after lineStart means a cut line is never empty and the loop always
            // advances.
            for (size_t k = lineStart + 1; k < i; ++k)
                if (cps[k] == ' ' && RunWidth(font, cps, lineStart, k, size) <= maxWidth) cut = k;
            if (cut == SIZE_MAX) break;  // a single word too long stays whole
            lines.push_back({lineStart, cut, RunWidth(font, cps, lineStart, cut, size)});
            // The space at the cut belongs to neither line.
            lineStart = cut + 1;
        }
        lines.push_back({lineStart, i, RunWidth(font, cps, lineStart, i, size)});
        start = i + 1;
    }
    return lines;
}

}  // namespace

std::vector<Text::PlacedGlyph> Text::Layout(const Rect& rect) const {
    std::vector<PlacedGlyph> out;
    const FontAtlas& font = FontAtlas::Default();
    if (!font.Loaded() || text.empty() || !(fontSize > 0)) return out;
    std::vector<uint32_t> cps = DecodeUtf8(text);
    std::vector<Line> lines = BreakLines(font, cps, fontSize, wrap ? rect.width : 0.0f);

    const float ascent = font.Ascent() * fontSize, descent = font.Descent() * fontSize;
    const float step = font.LineHeight() * fontSize * lineSpacing;
    // Height from the first line's ascent to the last line's descent; descent is subtracted, being
    // measured upwards from the baseline.
    const float block = ascent - descent + step * static_cast<float>(lines.size() - 1);
    // Relies on the order of Alignment: MiddleRight is 5, so column 2, row 1.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // With rect.y 0, height 100 and block 40, top is 100, 70 or 40 for the upper, middle and lower
    // rows.
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + (rect.height + block) * 0.5f
                           : rect.y + block;
    float baseline = top - ascent;
    for (const Line& line : lines) {
        float x = column == 0   ? rect.x
                  : column == 1 ? rect.x + (rect.width - line.width) * 0.5f
                                : rect.x + rect.width - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            out.push_back({cps[i], {x, baseline}});
            x += font.Advance(cps[i]) * fontSize;
            if (i + 1 < line.end) x += font.Kerning(cps[i], cps[i + 1]) * fontSize;
        }
        baseline -= step;
    }
    return out;
}

Vector2 Text::PreferredSize() const {
    const FontAtlas& font = FontAtlas::Default();
    if (!font.Loaded() || text.empty()) return Vector2(0.0f);
    std::vector<uint32_t> cps = DecodeUtf8(text);
    std::vector<Line> lines = BreakLines(font, cps, fontSize, 0.0f);
    float w = 0.0f;
    for (const Line& l : lines) w = std::max(w, l.width);
    float h = (font.Ascent() - font.Descent()) * fontSize +
              font.LineHeight() * fontSize * lineSpacing * static_cast<float>(lines.size() - 1);
    return {w, h};
}

void Text::Populate(DrawList2D& list, const UiPlacement& placement, const Color& tint) const {
    FontAtlas& font = FontAtlas::Default();
    Color main = MultiplyColors(color, tint);
    if (!font.Loaded() || !(main.a > 0.0f)) return;
    float ppu = placement.PixelsPerUnit();
    if (!(ppu > 0.0f) || !(fontSize > 0.0f)) return;
    std::vector<PlacedGlyph> glyphs = Layout(placement.rect);
    if (glyphs.empty()) return;

    const int raster = FontAtlas::RasterSize(fontSize * ppu);
    // Converts atlas texels back to local units: font size 32 with a 64-pixel raster gives 0.5.
    const float unitsPerTexel = fontSize / static_cast<float>(raster);
    // Glyphs drawn at their own pixel size land on whole pixels, or they blur.
    const bool snap = !placement.Rotated();
    list.UseTexture(&font.Texture());

    auto emit = [&](Vector2 shift, const Color& c) {
        for (const PlacedGlyph& g : glyphs) {
            const FontAtlas::Glyph* glyph = font.GetGlyph(g.codepoint, raster);
            if (!glyph || glyph->size.x <= 0) continue;
            Vector2 lo = g.pen + shift + glyph->offset * unitsPerTexel;
            Vector2 hi = lo + glyph->size * unitsPerTexel;
            Vertex2D v[4] = {
                Graphic::MakeVertex(placement, lo, {glyph->uvMin.x, glyph->uvMax.y}, c),
                Graphic::MakeVertex(placement, {hi.x, lo.y}, glyph->uvMax, c),
                Graphic::MakeVertex(placement, hi, {glyph->uvMax.x, glyph->uvMin.y}, c),
                Graphic::MakeVertex(placement, {lo.x, hi.y}, glyph->uvMin, c)};
            if (snap) {
                // One shift for all four corners, so the quad moves without changing size.
                Vector2 d = glm::round(v[0].position) - v[0].position;
                for (Vertex2D& vertex : v) vertex.position += d;
            }
            list.AddQuad(v[0], v[1], v[2], v[3]);
        }
    };
    if (outline && outlineWidth > 0) {
        Color oc = MultiplyColors(outlineColor, tint);
        // The outline fades with the text's own alpha as well as the tint's.
        oc.a *= color.a;
        // Diagonal copies are scaled by about 1/√2, so they lie as far out as the straight ones.
        const float w = outlineWidth, d = outlineWidth * 0.7071f;
        const Vector2 offsets[8] = {{w, 0}, {-w, 0}, {0, w},  {0, -w},
                                    {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const Vector2& o : offsets) emit(o, oc);
    }
    // Drawn last, to cover the outline copies.
    emit(Vector2(0.0f), main);
}

}  // namespace furrow
