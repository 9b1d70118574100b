/*
 * Turns an image's sprite, colour and fill settings into triangles. Populate leaves out invisible
 * or empty images, then chooses a nine-part bordered layout, a plain quad, or a partial linear or
 * radial fill. The helpers work in the element's local rectangle with y up, and Graphic converts
 * the vertices to the screen. Partial fills take their texture coordinates from the whole
 * rectangle, so they uncover the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"

namespace furrow {
namespace {

// The texture coordinate a local point of r shows.
Vector2 UvAt(const Sprite& s, const Rect& r, Vector2 p) {
    // Needs a rectangle with non-zero sides. With uvs from 0 to 1, a point a quarter of the way up
    // gets v = 0.75, because v falls as y rises.
    float tx = (p.x - r.x) / r.width, ty = (p.y - r.y) / r.height;
    return {s.uvMin.x + (s.uvMax.x - s.uvMin.x) * tx, s.uvMax.y + (s.uvMin.y - s.uvMax.y) * ty};
}

void AddTriangle(DrawList2D& list, const UiPlacement& pl, const Sprite& s, const Rect& r,
                 const Color& c, Vector2 a, Vector2 b, Vector2 d) {
    list.AddTriangle(Graphic::MakeVertex(pl, a, UvAt(s, r, a), c),
                     Graphic::MakeVertex(pl, b, UvAt(s, r, b), c),
                     Graphic::MakeVertex(pl, d, UvAt(s, r, d), c));
}

void AddSubQuad(DrawList2D& list, const UiPlacement& pl, const Sprite& s, const Rect& r,
                const Color& c, const Rect& part) {
    Graphic::AddQuad(list, pl, part, UvAt(s, r, {part.x, part.y + part.height}),
                     UvAt(s, r, {part.x + part.width, part.y}), c);
}

// Shrinks one side and centres the result: a 200 × 100 rectangle with aspect 1 becomes 100 × 100,
// moved right by 50.
Rect FitAspect(const Rect& r, float aspect) {
    Rect out = r;
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    }
    return out;
}

void AddRadial(DrawList2D& list, const UiPlacement& pl, const Sprite& s, const Rect& r,
               const Color& c, float fill, int origin, bool clockwise) {
    constexpr float kTurn = 2.0f * kPi;
    // Angles run counter-clockwise from the right. An origin outside 0 to 3 is clamped to the
    // nearest entry.
    static constexpr float kOrigins[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi,
                                          kPi};  // bottom right top left
    const float start = kOrigins[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = fill * kTurn;
    const Vector2 centre = r.Center();
    const Vector2 half = r.Size() * 0.5f;

    // Where the ray from the centre at angle a leaves the rectangle.
    auto boundary = [&](float a) {
        Vector2 d(std::cos(a), std::sin(a));
        // A ray almost parallel to an axis never meets the sides across that axis; infinity lets
        // the other distance win. With half sizes 100 and 50 at 45°, the distances are 141 and
        // 70.7, so the ray ends on the top edge.
        float tx = std::abs(d.x) > 1e-6f ? std::abs(half.x / d.x) : kInfinity;
        float ty = std::abs(d.y) > 1e-6f ? std::abs(half.y / d.y) : kInfinity;
        return centre + d * std::min(tx, ty);
    };
    struct Point {
        float along;  // angle swept from the start
        Vector2 at;
    };
    // The start, the corners passed on the way (at most four), the end; in sweep order.
    std::array<Point, 6> points;
    size_t n = 0;
    auto add = [&](Point p) {
        // Inserts in order of swept angle, since the corners are tested in a fixed order that
        // ignores start and direction.
        size_t i = n++;
        for (; i > 0 && points[i - 1].along > p.along; --i) points[i] = points[i - 1];
        points[i] = p;
    };
    add({0.0f, boundary(start)});
    const Vector2 corners[4] = {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}};
    for (const Vector2& k : corners) {
        float a = std::atan2(k.y - centre.y, k.x - centre.x);
        // Two added turns keep the value positive, as fmod keeps the sign. On a square filled
        // clockwise from the bottom (-90°), the bottom left corner at -135° gives 45° and the top
        // left at 135° gives 135°. A half fill passes both and draws three triangles.
        float along = std::fmod((a - start) * dir + 2.0f * kTurn, kTurn);
        // Corners lying exactly on the start or end are left out, as those points are added
        // anyway.
        if (along > 0.0f && along < sweep) add({along, k});
    }
    add({sweep, boundary(start + dir * sweep)});
    for (size_t i = 0; i + 1 < n; ++i) {
        // Counter-clockwise on screen whichever way the fill turns.
        if (clockwise)
            AddTriangle(list, pl, s, r, c, centre, points[i + 1].at, points[i].at);
        else
            AddTriangle(list, pl, s, r, c, centre, points[i].at, points[i + 1].at);
    }
}

void AddSliced(DrawList2D& list, const UiPlacement& pl, const Sprite& s, const Rect& r,
               const Color& c, float pixelsPerUnit) {
    // Border order is left, bottom, right, top. A multiplier of zero or less counts as 1.
    Vector4 b = s.border / (pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f);
    // Borders wider than the rectangle shrink together, so round corners stay round.
    float k = 1.0f;
    // Borders of 20 and 20 on a width of 30 give k = 0.75, so each is drawn 15 wide and top and
    // bottom shrink alike. The sum exceeds a non-negative width here, so the division is never by
    // zero.
    if (b.x + b.z > std::abs(r.width)) k = std::min(k, std::abs(r.width) / (b.x + b.z));
    if (b.y + b.w > std::abs(r.height)) k = std::min(k, std::abs(r.height) / (b.y + b.w));
    b *= k;
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    // Texture cuts use the unscaled border, so a shrunken border still shows its whole part of the
    // sprite.
    Vector2 texel = (s.uvMax - s.uvMin) / s.size;
    const float us[4] = {s.uvMin.x, s.uvMin.x + s.border.x * texel.x,
                         s.uvMax.x - s.border.z * texel.x, s.uvMax.x};
    // Bottom to top, where v runs from the bottom (uvMax.y) up.
    const float vs[4] = {s.uvMax.y, s.uvMax.y - s.border.y * texel.y,
                         s.uvMin.y + s.border.w * texel.y, s.uvMin.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area, such as those of a missing border or a middle that the
            // borders have used up.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Rect part = Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
            Graphic::AddQuad(list, pl, part, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, c);
        }
}

}  // namespace

void Image::SetNativeSize() {
    if (sprite.Empty()) return;
    if (auto* rt = GetComponent<RectTransform>()) rt->SetSize(sprite.size);
}

void Image::Populate(DrawList2D& list, const UiPlacement& placement, const Color& tint) const {
    Color c = MultiplyColors(color, tint);
    // The negated test also drops a NaN alpha.
    if (!(c.a > 0.0f)) return;
    // Without a sprite the image is a plain rectangle in its colour.
    const Sprite& s = sprite.Empty() ? SpriteLibrary::Instance().White() : sprite;
    Rect r = placement.rect;
    // Must come before the helpers, which divide by the width and height.
    if (r.width == 0.0f || r.height == 0.0f) return;
    if (preserveAspect && !sprite.Empty() && sprite.size.x > 0 && sprite.size.y > 0)
        r = FitAspect(r, sprite.size.x / sprite.size.y);
    list.UseTexture(s.texture);

    if (!filled) {
        // AddSliced divides by the sprite size, hence the checks on it.
        if (!sprite.Empty() && sprite.HasBorder() && !preserveAspect && sprite.size.x > 0 &&
            sprite.size.y > 0)
            AddSliced(list, placement, s, r, c, pixelsPerUnitMultiplier);
        else
            Graphic::AddQuad(list, placement, r, s.uvMin, s.uvMax, c);
        return;
    }
    // The field is open to content and code alike: a stray value must not bend the geometry.
    float fill = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    Rect part = r;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            part.width = r.width * fill;
            // Origin 1 fills from the far side: at width 200 and fill 0.25, the part is 50 wide
            // and starts at 150. Any other value fills from the left.
            if (fillOrigin == 1) part.x = r.x + r.width - part.width;
            AddSubQuad(list, placement, s, r, c, part);
            break;
        case FillMethod::Vertical:
            part.height = r.height * fill;
            if (fillOrigin == 1) part.y = r.y + r.height - part.height;
            AddSubQuad(list, placement, s, r, c, part);
            break;
        case FillMethod::Radial360:
            // A full turn is just the whole rectangle, so a single quad replaces the fan.
            if (fill >= 1.0f)
                Graphic::AddQuad(list, placement, r, s.uvMin, s.uvMax, c);
            else
                AddRadial(list, placement, s, r, c, fill, fillOrigin, fillClockwise);
            break;
    }
}

}  // namespace furrow
