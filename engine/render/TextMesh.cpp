/*
 * Lays out text as glyph quads around an anchor and queues them as one blended item. Layout runs
 * in font pixels with y upwards, and one scale factor turns that into local units before the
 * object's matrix is applied. Extent, WorldBounds and Collect share the same line splitting and
 * width measure, so culling and drawing agree on the block's size.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Transform.h"

namespace furrow {
namespace {

// Skips UTF-8 continuation bytes so that one non-ASCII character shows as one '?'.
template <class F>
void ForEachLine(const std::string& text, F&& line) {
    // Empty lines count: "a\n" yields "a" and then an empty line, and an empty text yields one
    // empty line.
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        line(std::string_view(text).substr(
            start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return;
        start = end + 1;
    }
}

float LineWidth(const GlyphAtlas& atlas, std::string_view line) {
    float w = 0.0f;
    // Continuation bytes have the form 10xxxxxx, so a two-byte character adds one advance, for its
    // lead byte.
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) w += atlas.Lookup(c).advance;
    return w;
}

}  // namespace

// Measured in font heights: a widest line of 64 pixels in a font 32 pixels high gives x = 2, while
// y is simply the number of lines.
Vector2 TextMesh::Extent() const {
    const GlyphAtlas& atlas = GlyphAtlas::Get();
    float width = 0.0f;
    int lines = 0;
    ForEachLine(text, [&](std::string_view l) {
        width = std::max(width, LineWidth(atlas, l));
        ++lines;
    });
    return {width / atlas.PixelHeight(), static_cast<float>(lines)};
}

Bounds TextMesh::WorldBounds() const {
    Vector2 e = Extent() * characterSize;
    e.y *= lineSpacing;
    int a = static_cast<int>(anchor);
    // The anchor is the local origin, so the block's centre moves away from it: UpperLeft (0)
    // gives (+e.x / 2, -e.y / 2), LowerRight (8) gives (-e.x / 2, +e.y / 2).
    Vector3 centre((1 - a % 3) * 0.5f * e.x, (a / 3 - 1) * 0.5f * e.y, 0.0f);
    return Bounds{centre, Vector3(e.x * 0.5f, e.y * 0.5f, 0.0f)}.Transformed(
        transform()->LocalToWorldMatrix());
}

void TextMesh::Collect(RenderQueue& queue, const RenderView& view) {
    const GlyphAtlas& atlas = GlyphAtlas::Get();
    if (text.empty() || !atlas.Ok()) return;
    const Bounds b = WorldBounds();
    if (!view.frustum.Intersects(b)) return;

    const Matrix4 m = transform()->LocalToWorldMatrix();
    const float scale = characterSize / atlas.PixelHeight();  // world units per font pixel
    const float lineHeight = atlas.PixelHeight() * lineSpacing;
    const Vector2 extent = Extent();
    const float blockHeight = extent.y * lineHeight;
    const int a = static_cast<int>(anchor);
    const int column = a % 3, row = a / 3;
    // The block's top edge, in font pixels above the anchor.
    const float top = row == 0 ? 0.0f : (row == 1 ? blockHeight * 0.5f : blockHeight);
    Color c = color;
    if (HasPropertyBlock() || SharedMaterial()) {
        Color t = ColorFor(SharedMaterial());
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    auto at = [&](float px, float py) {
        return Vector3(m * Vector4(px * scale, py * scale, 0.0f, 1.0f));
    };

    queue.BeginBlend(&atlas.Picture(), Dot(b.center - view.eye, view.forward));
    // Extra line spacing is split evenly above and below the line. With a font height of 32 and
    // lineSpacing 1.5 the line is 48 high, so the text starts 8 pixels lower, which keeps it
    // centred in its share of the block.
    float baseline = top - atlas.Ascent() - (lineHeight - atlas.PixelHeight()) * 0.5f;
    ForEachLine(text, [&](std::string_view line) {
        float width = LineWidth(atlas, line);
        // Worked out anew for each line, so short lines are centred or right-aligned on their own
        // and not as part of the block.
        float pen = column == 0 ? 0.0f : (column == 1 ? -width * 0.5f : -width);
        for (unsigned char ch : line) {
            // Must skip the same bytes as LineWidth, or the drawn line would no longer match the
            // width it was aligned by.
            if ((ch & 0xC0) == 0x80) continue;
            const GlyphAtlas::Glyph& g = atlas.Lookup(ch);
            // A glyph without a picture area adds no quad, but the pen still advances past it.
            if (g.size.x > 0.0f && g.size.y > 0.0f) {
                float x0 = pen + g.offset.x, x1 = x0 + g.size.x;
                float y0 = baseline - g.offset.y, y1 = y0 - g.size.y;  // y0 is the glyph's top
                queue.AddBlendQuad({at(x0, y1), {g.uvMin.x, g.uvMax.y}, c},
                                   {at(x1, y1), {g.uvMax.x, g.uvMax.y}, c},
                                   {at(x1, y0), {g.uvMax.x, g.uvMin.y}, c},
                                   {at(x0, y0), {g.uvMin.x, g.uvMin.y}, c});
            }
            pen += g.advance;
        }
        baseline -= lineHeight;
    });
}

}  // namespace furrow
