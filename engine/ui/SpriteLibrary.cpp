/*
 * Draws the UI's icon set in code and packs it into one atlas texture. Each picture is a function
 * that fills signed-distance shapes into a Painter, back to front, and a recipe table ties it to a
 * name, size and borders. The constructor assigns atlas slots, draws and copies each picture,
 * records its region as a Sprite, and last spreads colour into transparent texels around the
 * shapes. The sprites point at the library's own texture, so the library has to stay at one
 * address, which the static in Instance provides.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/math/Color.h"
#include "engine/ui/FontAtlas.h"

namespace furrow {
namespace {

// --- Signed distances, in pixels (negative inside) ---

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Turns clockwise, with y up: (64, 104) about (64, 64) by 90 degrees gives (104, 64). Applied to a
// sample point instead of a shape, it makes the shape appear turned the other way.
Vector2 Turn(Vector2 p, Vector2 centre, float degrees) {
    float a = -degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    Vector2 d = p - centre;
    return centre + Vector2(c * d.x - s * d.y, s * d.x + c * d.y);
}

float Circle(Vector2 p, Vector2 c, float r) {
    return Length(p - c) - r;
}

float Box(Vector2 p, Vector2 c, Vector2 half, float radius = 0.0f) {
    // q is measured from a corner moved inwards by the radius, so half includes the rounding. With
    // half 10 and radius 4, a point 10 to the right has q = (4, -6) and a distance of 4 - 4 = 0,
    // right on the edge.
    Vector2 q = glm::abs(p - c) - half + Vector2(radius);
    return Length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa = p - a, ba = b - a;
    // The nearest point on the segment, with h held to its ends, which makes the ends round. The
    // two ends must differ, or this divides zero by zero.
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Length(pa - ba * h) - r;
}

// Close to the true distance near the edge, which is all the edge smoothing needs.
float Ellipse(Vector2 p, Vector2 c, Vector2 r, float degrees = 0.0f) {
    // Turning the sample anticlockwise makes the ellipse itself lean clockwise by degrees, the
    // same sense in which Turn moves a point. Flower and Sunflower rely on that match.
    Vector2 d = Turn(p, c, -degrees) - c;
    float k0 = Length(d / r), k1 = Length(d / (r * r));
    // At the centre both lengths reach zero and the quotient below is undefined, so the depth
    // there is taken as the shorter radius.
    if (k1 < 1e-6f) return -std::min(r.x, r.y);
    // For a circle this is exact: radius 10 at 5 from the centre gives 0.5 * -0.5 / 0.05 = -5.
    return k0 * (k0 - 1.0f) / k1;
}

float Ring(Vector2 p, Vector2 c, float r, float thickness) {
    // The thickness straddles r: radius 55 with thickness 14 covers 48 to 62.
    return std::abs(Length(p - c) - r) - thickness * 0.5f;
}

template <size_t N>
float Polygon(Vector2 p, const std::array<Vector2, N>& v) {
    // Squared distances are compared through the loop, so a single square root at the end is
    // enough. Neighbouring vertices must differ, since each edge's squared length is a divisor.
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        Vector2 e = v[j] - v[i], w = p - v[i];
        Vector2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        // Even-odd test: the sign flips for each edge that crosses the sample's height on one side
        // of it, so an odd count means inside. Vertices may run either way round, and concave
        // outlines work.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Star(Vector2 p, Vector2 c, float outer, float inner, int points, float rounding = 0.0f) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner radii; five points make ten vertices,
        // 36 degrees apart.
        float a = kPi * 0.5f + static_cast<float>(i) * kPi / static_cast<float>(points);
        // The radii shrink by the rounding and the returned distance grows back by it, so tips are
        // rounded yet still reach the outer radius: 62 with rounding 5 puts the vertices at 57.
        float r = (i % 2 == 0 ? outer : inner) - rounding;
        v.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i], w = p - v[i];
        Vector2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d) - rounding;
}

float Union(float a, float b) {
    return std::min(a, b);
}
float Cut(float a, float b) {
    // Negating b swaps its inside and outside, so what remains is inside a and outside b.
    return std::max(a, -b);
}
float Both(float a, float b) {
    // The larger distance is negative only where both are, which gives the intersection.
    return std::max(a, b);
}

Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

const Color kWhite = Hex(0xFFFFFF);

// Paints layers bottom to top into a premultiplied buffer; y runs up from the bottom row.
class Painter {
public:
    Painter(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0.0f) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Edges fade over one pixel: coverage is the share of the pixel inside.
    template <class F>
    void Fill(F&& distance, const Color& c) {
        // A pixel centre right on the edge gets 0.5, one half a pixel or more inside gets 1, and
        // one half a pixel or more outside gets 0. The distance therefore has to be in pixels, at
        // least near the edge.
        Paint([&](Vector2 p) { return std::clamp(0.5f - distance(p), 0.0f, 1.0f); }, c);
    }
    template <class F>
    void Paint(F&& coverage, const Color& c) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                float a =
                    coverage(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) *
                    c.a;
                if (a <= 0.0f) continue;
                float* px = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
                // Layer-over blending with colour already multiplied by alpha: white at half
                // coverage leaves 0.5 in all four channels, and the same layer again gives 0.5 +
                // 0.5 * 0.5 = 0.75.
                px[0] = c.r * a + px[0] * (1.0f - a);
                px[1] = c.g * a + px[1] * (1.0f - a);
                px[2] = c.b * a + px[2] * (1.0f - a);
                px[3] = a + px[3] * (1.0f - a);
            }
    }

    // Straight alpha, rows from the top, at (ox, oy) of the atlas.
    void CopyTo(Image2D& atlas, int ox, int oy) const {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const float* px = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
                // Flips the rows: the painter's bottom row, y = 0, lands in the last atlas row of
                // the slot. The slot must lie wholly inside the atlas, as nothing is clipped here.
                uint8_t* out =
                    &atlas.rgba[(static_cast<size_t>(oy + height_ - 1 - y) * atlas.width + ox + x) *
                                4];
                float a = px[3];
                // Divides the alpha back out of the colour. Pixels with no coverage are written as
                // black with zero alpha, which the constructor's edge pass takes as unpainted.
                for (int k = 0; k < 3; ++k)
                    out[k] = static_cast<uint8_t>(
                        std::lround(std::clamp(a > 0 ? px[k] / a : 0.0f, 0.0f, 1.0f) * 255.0f));
                out[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
            }
    }

private:
    int width_, height_;
    std::vector<float> pixels_;
};

// --- The pictures (128 px icons unless said; coordinates in pixels, y up) ---

const Vector2 kMid(64.0f, 64.0f);

void Panel(Painter& p) {
    // Width serves for both axes, so the picture has to be square. At 64 the shape keeps a 1 pixel
    // margin for its fading edge, and its corners end at 1 + 22 = 23, inside the 28 pixel border.
    float h = static_cast<float>(p.Width()) * 0.5f;
    p.Fill([&](Vector2 q) { return Box(q, Vector2(h), Vector2(h - 1.0f), 22.0f); }, kWhite);
}

void Pill(Painter& p) {
    float h = static_cast<float>(p.Height()) * 0.5f, w = static_cast<float>(p.Width()) * 0.5f;
    // A radius equal to the half height makes the ends semicircles. At 68 by 64 they finish at 1 +
    // 31 = 32, the side border, leaving a 4 pixel column in the middle to stretch.
    p.Fill([&](Vector2 q) { return Box(q, Vector2(w, h), Vector2(w - 1.0f, h - 1.0f), h - 1.0f); },
           kWhite);
}

void CircleSprite(Painter& p) {
    p.Fill([](Vector2 q) { return Circle(q, kMid, 62.0f); }, kWhite);
}

void RingSprite(Painter& p) {
    p.Fill([](Vector2 q) { return Ring(q, kMid, 55.0f, 14.0f); }, kWhite);
}

float ArrowShape(Vector2 q) {
    // Subtracting 4 grows the triangle by that much and rounds its corners, so the tip at 120
    // reaches 124. The shaft ends at 74, above the head's base, so no seam shows.
    float head = Polygon<3>(q, {Vector2(64, 120), Vector2(18, 66), Vector2(110, 66)}) - 4.0f;
    float shaft = Box(q, Vector2(64, 40), Vector2(17, 34), 5.0f);
    return Union(head, shaft);
}

void Arrow(Painter& p) {
    p.Fill(ArrowShape, kWhite);
}

float HandShape(Vector2 q) {
    float finger = Capsule(q, Vector2(52, 64), Vector2(52, 112), 11.0f);
    float palm = Box(q, Vector2(70, 46), Vector2(29, 26), 14.0f);
    float k1 = Capsule(q, Vector2(70, 58), Vector2(70, 74), 10.0f);
    float k2 = Capsule(q, Vector2(86, 56), Vector2(86, 70), 10.0f);
    float k3 = Capsule(q, Vector2(99, 52), Vector2(99, 63), 9.0f);
    float thumb = Capsule(q, Vector2(44, 40), Vector2(28, 62), 10.0f);
    float cuff = Box(q, Vector2(72, 14), Vector2(24, 10), 4.0f);
    return Union(Union(Union(finger, palm), Union(k1, Union(k2, k3))), Union(thumb, cuff));
}

void Hand(Painter& p) {
    const Color ink = Hex(0x2E2A36);
    // The same shape grown by 5 goes down first, so a dark outline of that width remains around
    // the white hand painted over it.
    p.Fill([](Vector2 q) { return HandShape(q) - 5.0f; }, ink);
    p.Fill(HandShape, kWhite);
    // Creases between the folded fingers, and the cuff line.
    p.Fill([](Vector2 q) { return Capsule(q, Vector2(78, 60), Vector2(78, 72), 1.6f); }, ink);
    p.Fill([](Vector2 q) { return Capsule(q, Vector2(93, 57), Vector2(93, 66), 1.6f); }, ink);
    p.Fill([](Vector2 q) { return Capsule(q, Vector2(50, 25), Vector2(94, 25), 1.8f); }, ink);
    // Repeats the cuff box from HandShape to colour it, so the two sets of numbers have to change
    // together.
    p.Fill([](Vector2 q) { return Box(q, Vector2(72, 14), Vector2(24, 10), 4.0f); }, Hex(0x7EC8F2));
}

void Check(Painter& p) {
    p.Fill(
        [](Vector2 q) {
            // The strokes share the point (52, 34), and their round ends make the joint smooth.
            return Union(Capsule(q, Vector2(22, 66), Vector2(52, 34), 12.0f),
                         Capsule(q, Vector2(52, 34), Vector2(106, 96), 12.0f));
        },
        kWhite);
}

void StarSprite(Painter& p) {
    p.Fill([](Vector2 q) { return Star(q, Vector2(64, 60), 62.0f, 28.0f, 5, 5.0f); }, kWhite);
}

float GearShape(Vector2 q) {
    float d = Circle(q, kMid, 40.0f);
    for (int i = 0; i < 8; ++i) {
        // One tooth above the centre is tested against the sample turned in 45 degree steps, which
        // yields all eight. The tooth starts at 90 and the disc ends at 104, so they overlap.
        Vector2 r = Turn(q, kMid, static_cast<float>(i) * 45.0f);
        d = Union(d, Box(r, Vector2(64, 104), Vector2(11, 14), 4.0f));
    }
    return Cut(d, Circle(q, kMid, 17.0f));
}

void Gear(Painter& p) {
    p.Fill(GearShape, kWhite);
}

void Lock(Painter& p) {
    // The second term is negative above y = 70 and so keeps only the upper part of the ring. The
    // two boxes below carry it down as legs, centred at 64 - 26 = 38 and 64 + 26 = 90, and the
    // body painted later covers their lower ends.
    p.Fill([](Vector2 q) { return Both(Ring(q, Vector2(64, 76), 26.0f, 13.0f), -(q.y - 70.0f)); },
           Hex(0x8A94A6));
    p.Fill([](Vector2 q) { return Box(q, Vector2(38, 72), Vector2(6.5f, 5.0f)); }, Hex(0x8A94A6));
    p.Fill([](Vector2 q) { return Box(q, Vector2(90, 72), Vector2(6.5f, 5.0f)); }, Hex(0x8A94A6));
    p.Fill([](Vector2 q) { return Box(q, Vector2(64, 42), Vector2(44, 34), 10.0f); },
           Hex(0xE0A526));
    p.Fill([](Vector2 q) { return Box(q, Vector2(64, 46), Vector2(38, 26), 7.0f); }, Hex(0xF6C343));
    p.Fill(
        [](Vector2 q) {
            return Union(Circle(q, Vector2(64, 50), 9.0f),
                         Box(q, Vector2(64, 36), Vector2(4.5f, 12.0f), 2.0f));
        },
        Hex(0x5B3F10));
}

void Cart(Painter& p) {
    p.Fill([](Vector2 q) { return Box(q, Vector2(64, 64), Vector2(50, 26), 8.0f); }, Hex(0x9C6233));
    p.Fill([](Vector2 q) { return Box(q, Vector2(64, 68), Vector2(42, 18), 5.0f); }, Hex(0xC98A4B));
    p.Fill([](Vector2 q) { return Box(q, Vector2(64, 84), Vector2(50, 5), 3.0f); }, Hex(0xE7B27A));
    for (float x : {36.0f, 92.0f}) {
        p.Fill([x](Vector2 q) { return Circle(q, Vector2(x, 32), 17.0f); }, Hex(0x3E3328));
        p.Fill([x](Vector2 q) { return Circle(q, Vector2(x, 32), 7.0f); }, Hex(0xC5CBD3));
    }
}

void Coin(Painter& p) {
    p.Fill([](Vector2 q) { return Circle(q, kMid, 61.0f); }, Hex(0xD9901A));
    // The face sits 3 pixels higher than the rim, leaving 3 pixels of dark edge at the top and 9
    // at the bottom, which reads as thickness.
    p.Fill([](Vector2 q) { return Circle(q, Vector2(64, 67), 55.0f); }, Hex(0xFFC928));
    p.Fill([](Vector2 q) { return Ring(q, Vector2(64, 67), 45.0f, 4.0f); }, Hex(0xE8A317));
    // The currency sign from the UI font, when it can be read.
    std::vector<uint8_t> glyph;
    int w = 0, h = 0;
    Vector2 offset;
    if (FontAtlas::Default().Rasterize('$', 84.0f, glyph, w, h, offset)) {
        // Centres the glyph on the coin's face at (64, 67) using its bitmap size; the returned
        // offset is not used.
        float ox = 64.0f - static_cast<float>(w) * 0.5f, oy = 67.0f - static_cast<float>(h) * 0.5f;
        auto at = [&](Vector2 q) {
            int x = static_cast<int>(std::floor(q.x - ox)),
                y = static_cast<int>(std::floor(q.y - oy));
            // The painter asks about every pixel of the picture, so samples outside the bitmap
            // must report no coverage before the array is read.
            if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
            // Bitmap rows are read from the top while y runs up, hence the flipped row index.
            return static_cast<float>(glyph[static_cast<size_t>(h - 1 - y) * w + x]) / 255.0f;
        };
        // The glyph supplies coverage from 0 to 1, not a distance, so it goes through Paint and
        // skips Fill's edge step.
        p.Paint(at, Hex(0xC77A0A));
    } else {
        p.Fill([](Vector2 q) { return Box(q, Vector2(64, 67), Vector2(14, 24), 6.0f); },
               Hex(0xC77A0A));
    }
    p.Fill([](Vector2 q) { return Ellipse(q, Vector2(40, 98), Vector2(9, 5), 35.0f); },
           Hex(0xFFFFFF, 0.8f));
}

void Carrot(Painter& p) {
    const Color leaf = Hex(0x43A047), leafDark = Hex(0x2E7D32);
    // The leaves go down first so that the carrot's body, whose top reaches 80 + 9 = 89, hides
    // their lower ends.
    p.Fill([](Vector2 q) { return Ellipse(q, Vector2(46, 104), Vector2(7, 19), -32.0f); },
           leafDark);
    p.Fill([](Vector2 q) { return Ellipse(q, Vector2(82, 104), Vector2(7, 19), 32.0f); }, leafDark);
    p.Fill([](Vector2 q) { return Ellipse(q, Vector2(64, 106), Vector2(8, 20)); }, leaf);
    p.Fill(
        [](Vector2 q) {
            return Polygon<3>(q, {Vector2(64, 8), Vector2(38, 80), Vector2(90, 80)}) - 9.0f;
        },
        Hex(0xF57C1F));
    p.Fill(
        [](Vector2 q) {
            return Polygon<3>(q, {Vector2(64, 12), Vector2(66, 79), Vector2(86, 79)}) - 5.0f;
        },
        Hex(0xFF9A3C));
    for (const auto& [a, b] : {std::pair{Vector2(44, 66), Vector2(58, 64)},
                               {Vector2(68, 52), Vector2(82, 54)},
                               {Vector2(50, 38), Vector2(62, 36)},
                               {Vector2(64, 24), Vector2(72, 25)}})
        p.Fill([&](Vector2 q) { return Capsule(q, a, b, 2.2f); }, Hex(0xC8571A));
}

void Corn(Painter& p) {
    const Vector2 c(64, 70);
    const Vector2 r(24, 50);
    p.Fill([&](Vector2 q) { return Ellipse(q, c, r); }, Hex(0xF2B418));
    p.Fill(
        [&](Vector2 q) {
            float cob = Ellipse(q, c, r - Vector2(3.0f));
            // Kernels on a staggered grid.
            float row = std::floor(q.y / 9.0f);
            // Odd rows move by 4.5, half a cell, which gives the stagger.
            float shift = std::fmod(row, 2.0f) * 4.5f;
            // fmod keeps the sign of its argument, and q.x - shift can fall to -4. Adding 900, a
            // multiple of 9, keeps it positive without moving the grid: 896 leaves 5, and 5 - 4.5
            // = 0.5 from the cell's middle.
            Vector2 cell(std::fmod(q.x - shift + 900.0f, 9.0f) - 4.5f, std::fmod(q.y, 9.0f) - 4.5f);
            return Both(cob, Length(cell) - 3.6f);
        },
        Hex(0xFFDD4A));
    p.Fill(
        [](Vector2 q) {
            return Polygon<4>(q,
                              {Vector2(64, 4), Vector2(30, 30), Vector2(24, 82), Vector2(52, 30)}) -
                   2.0f;
        },
        Hex(0x5DAE3C));
    p.Fill(
        [](Vector2 q) {
            return Polygon<4>(
                       q, {Vector2(64, 4), Vector2(76, 30), Vector2(104, 82), Vector2(98, 30)}) -
                   2.0f;
        },
        Hex(0x4C9A30));
    p.Fill([](Vector2 q) { return Capsule(q, Vector2(64, 4), Vector2(64, 14), 5.0f); },
           Hex(0x3E7F26));
}

void Flower(Painter& p, const Color& petal, const Color& petalDark, const Color& heart) {
    const Vector2 c(64, 74);
    p.Fill([](Vector2 q) { return Capsule(q, Vector2(64, 6), Vector2(64, 60), 4.0f); },
           Hex(0x3E8E33));
    p.Fill([](Vector2 q) { return Ellipse(q, Vector2(82, 26), Vector2(7, 16), -50.0f); },
           Hex(0x4CAF50));
    p.Fill([](Vector2 q) { return Ellipse(q, Vector2(46, 34), Vector2(6, 13), 50.0f); },
           Hex(0x4CAF50));
    for (int i = 0; i < 5; ++i) {
        float a = static_cast<float>(i) * 72.0f;
        // The petal's centre moves clockwise by a and its ellipse turns by the same angle, so the
        // long axis keeps pointing away from the heart.
        Vector2 at = Turn(Vector2(64, 74 + 26), c, a);
        p.Fill([&](Vector2 q) { return Ellipse(q, at, Vector2(17, 23), a); }, petalDark);
        // Each petal's light part follows its own dark one, so the 4 pixel dark rim of a later
        // petal stays visible across the earlier petals.
        p.Fill([&](Vector2 q) { return Ellipse(q, at, Vector2(13, 19), a); }, petal);
    }
    p.Fill([&](Vector2 q) { return Circle(q, c, 15.0f); }, heart);
    p.Fill([&](Vector2 q) { return Circle(q, c + Vector2(-4, 4), 5.0f); }, Hex(0xFFFFFF, 0.5f));
}

void Flower0(Painter& p) {
    Flower(p, Hex(0xFF7BAC), Hex(0xE24C86), Hex(0xFFD23F));
}

// A tulip, so that the two flowers differ by shape as well as colour.
void Flower1(Painter& p) {
    p.Fill([](Vector2 q) { return Capsule(q, Vector2(64, 6), Vector2(64, 70), 4.0f); },
           Hex(0x3E8E33));
    p.Fill([](Vector2 q) { return Ellipse(q, Vector2(44, 30), Vector2(8, 24), 30.0f); },
           Hex(0x4CAF50));
    p.Fill([](Vector2 q) { return Ellipse(q, Vector2(84, 34), Vector2(7, 20), -30.0f); },
           Hex(0x43A047));
    const Color dark = Hex(0x6A3FC8), light = Hex(0x9C6BF0);
    p.Fill(
        [](Vector2 q) {
            // Cuts the circle off above y = 100, where the zigzag polygon takes over with the
            // three petal tips.
            float cup = Both(Circle(q, Vector2(64, 84), 30.0f), q.y - 100.0f);
            float tips = Polygon<7>(
                q, {Vector2(34, 88), Vector2(38, 120), Vector2(52, 104), Vector2(64, 124),
                    Vector2(76, 104), Vector2(90, 120), Vector2(94, 88)});
            return Union(cup, tips) - 1.0f;
        },
        dark);
    p.Fill(
        [](Vector2 q) {
            return Union(Ellipse(q, Vector2(64, 88), Vector2(14, 28)),
                         Polygon<3>(q, {Vector2(52, 100), Vector2(64, 120), Vector2(76, 100)}));
        },
        light);
}

void Sunflower(Painter& p) {
    const Vector2 c(64, 64);
    for (int i = 0; i < 14; ++i) {
        // Fourteen petals stand about 25.7 degrees apart; an even count lets the two colours
        // alternate all the way round. Their inner ends, 42 - 20 = 22 from the centre, disappear
        // under the disc of radius 30.
        float a = static_cast<float>(i) * 360.0f / 14.0f;
        Vector2 at = Turn(Vector2(64, 64 + 42), c, a);
        p.Fill([&](Vector2 q) { return Ellipse(q, at, Vector2(9, 20), a); },
               i % 2 ? Hex(0xF9A825) : Hex(0xFFC928));
    }
    p.Fill([&](Vector2 q) { return Circle(q, c, 30.0f); }, Hex(0x6D4326));
    p.Fill(
        [&](Vector2 q) {
            // Here 900 leaves 4 when divided by 8, which shifts the grid so that a dot lands on
            // the centre: 964 leaves 4, and 4 - 4 = 0.
            Vector2 cell(std::fmod(q.x + 900.0f, 8.0f) - 4.0f,
                         std::fmod(q.y + 900.0f, 8.0f) - 4.0f);
            return Both(Circle(q, c, 25.0f), Length(cell) - 2.0f);
        },
        Hex(0x4A2C17));
}

void Wheat(Painter& p) {
    const Vector2 base(64, 6);
    // The upright stalk comes last and so lies over the two leaning ones.
    const float turns[3] = {-20.0f, 20.0f, 0.0f};
    for (float turn : turns) {
        p.Fill(
            [&](Vector2 q) {
                Vector2 r = Turn(q, base, turn);
                return Capsule(r, base, Vector2(64, 108), 2.6f);
            },
            Hex(0xB8862B));
        for (int i = 0; i < 5; ++i) {
            float y = 62.0f + static_cast<float>(i) * 11.0f;
            p.Fill(
                [&](Vector2 q) {
                    // The sample is turned about the foot of the stalk, so the grains can be
                    // written as if each stalk stood upright.
                    Vector2 r = Turn(q, base, turn);
                    float left = Ellipse(r, Vector2(57, y), Vector2(6, 11), 30.0f);
                    float right = Ellipse(r, Vector2(71, y + 4), Vector2(6, 11), -30.0f);
                    // The top grain belongs to all five layers, so it ends in the colour of the
                    // last one, i = 4.
                    float top = Ellipse(r, Vector2(64, 118), Vector2(5.5f, 10));
                    return Union(Union(left, right), top);
                },
                i % 2 ? Hex(0xE8B93C) : Hex(0xF2C94C));
        }
    }
    p.Fill([](Vector2 q) { return Box(q, Vector2(64, 22), Vector2(13, 4), 2.0f); }, Hex(0xC0392B));
}

float Speaker(Vector2 q) {
    return Union(
        Box(q, Vector2(34, 64), Vector2(12, 16), 3.0f),
        Polygon<4>(q, {Vector2(40, 50), Vector2(64, 26), Vector2(64, 102), Vector2(40, 78)}) -
            3.0f);
}

void SoundOn(Painter& p) {
    p.Fill(Speaker, kWhite);
    p.Fill(
        [](Vector2 q) {
            Vector2 d = q - Vector2(64, 64);
            // Keeps directions within 0.85 radians, about 49 degrees, either side of straight
            // right.
            float wedge = std::abs(std::atan2(d.y, d.x)) - 0.85f;
            float waves =
                Union(Ring(q, Vector2(64, 64), 20.0f, 9.0f), Ring(q, Vector2(64, 64), 42.0f, 9.0f));
            // Multiplying by the distance turns the angle into an arc length in pixels, which Fill
            // needs for an even edge: 0.1 radians too far at radius 42 counts as 4.2 pixels
            // outside.
            return Both(waves, wedge * Length(d));
        },
        kWhite);
}

float Cross(Vector2 q, Vector2 c, float half, float thickness) {
    // thickness is the capsule radius, so a stroke is twice as wide: 5.5 gives 11 pixels.
    return Union(Capsule(q, c - Vector2(half), c + Vector2(half), thickness),
                 Capsule(q, c + Vector2(-half, half), c + Vector2(half, -half), thickness));
}

void SoundOff(Painter& p) {
    p.Fill(Speaker, kWhite);
    p.Fill([](Vector2 q) { return Cross(q, Vector2(94, 64), 16.0f, 5.5f); }, kWhite);
}

float Phone(Vector2 q) {
    // Taking the absolute value of the box distance leaves just its outline, 4.5 pixels to each
    // side of the edge; the small circle is added inside it.
    return Union(std::abs(Box(q, kMid, Vector2(22, 40), 8.0f)) - 4.5f,
                 Circle(q, Vector2(64, 35), 4.0f));
}

void VibrateOn(Painter& p) {
    p.Fill(Phone, kWhite);
    p.Fill(
        [](Vector2 q) {
            // Infinity is the neutral start for Union, so the first bar replaces it.
            float d = kInfinity;
            for (float side : {-1.0f, 1.0f}) {
                d = Union(
                    d, Capsule(q, Vector2(64 + side * 34, 50), Vector2(64 + side * 34, 78), 4.0f));
                d = Union(
                    d, Capsule(q, Vector2(64 + side * 48, 56), Vector2(64 + side * 48, 72), 4.0f));
            }
            return d;
        },
        kWhite);
}

void VibrateOff(Painter& p) {
    p.Fill(
        [](Vector2 q) {
            // The band cut out has radius 10 and the slash drawn afterwards radius 5, which leaves
            // a clear gap of about 5 pixels on both sides of the slash.
            return Cut(Phone(q), Capsule(q, Vector2(22, 16), Vector2(106, 112), 10.0f));
        },
        kWhite);
    p.Fill([](Vector2 q) { return Capsule(q, Vector2(24, 18), Vector2(104, 110), 5.0f); }, kWhite);
}

void WhiteBlock(Painter& p) {
    // A constant depth gives full coverage at every pixel, so the block has no faded edge.
    p.Fill([](Vector2) { return -10.0f; }, kWhite);
}

// One picture to build. Most drawing functions use fixed coordinates on a 128 pixel grid, so
// changing the size here does not scale them.
struct Recipe {
    const char* name;
    int width, height;
    Vector4 border;  // left, bottom, right, top
    std::function<void(Painter&)> draw;
};

}  // namespace

SpriteLibrary& SpriteLibrary::Instance() {
    // Built on the first call and once only, even when threads race for it, as the language
    // guarantees for local statics.
    static SpriteLibrary library;
    return library;
}

SpriteLibrary::SpriteLibrary() {
    const std::vector<Recipe> recipes = {
        {"white", 8, 8, Vector4(0.0f), WhiteBlock},
        {"panel", 64, 64, Vector4(28.0f), Panel},
        {"pill", 68, 64, Vector4(32.0f, 31.0f, 32.0f, 31.0f), Pill},
        {"circle", 128, 128, Vector4(0.0f), CircleSprite},
        {"ring", 128, 128, Vector4(0.0f), RingSprite},
        {"arrow", 128, 128, Vector4(0.0f), Arrow},
        {"hand", 128, 128, Vector4(0.0f), Hand},
        {"check", 128, 128, Vector4(0.0f), Check},
        {"star", 128, 128, Vector4(0.0f), StarSprite},
        {"gear", 128, 128, Vector4(0.0f), Gear},
        {"lock", 128, 128, Vector4(0.0f), Lock},
        {"cart", 128, 128, Vector4(0.0f), Cart},
        {"cash", 128, 128, Vector4(0.0f), Coin},
        {"carrot", 128, 128, Vector4(0.0f), Carrot},
        {"corn", 128, 128, Vector4(0.0f), Corn},
        {"flower0", 128, 128, Vector4(0.0f), Flower0},
        {"flower1", 128, 128, Vector4(0.0f), Flower1},
        {"sunflower", 128, 128, Vector4(0.0f), Sunflower},
        {"wheat", 128, 128, Vector4(0.0f), Wheat},
        {"soundOn", 128, 128, Vector4(0.0f), SoundOn},
        {"soundOff", 128, 128, Vector4(0.0f), SoundOff},
        {"vibrateOn", 128, 128, Vector4(0.0f), VibrateOn},
        {"vibrateOff", 128, 128, Vector4(0.0f), VibrateOff},
    };

    // Shelves left to right; a gap around each picture keeps filtering from bleeding across.
    constexpr int kAtlasWidth = 1024, kGap = 2;
    struct Slot {
        int x, y;
    };
    std::vector<Slot> slots;
    int x = kGap, y = kGap, shelf = 0;
    for (const Recipe& r : recipes) {
        // The first shelf holds the three small pictures and six icons. The next icon, at x = 946,
        // would need 946 + 128 + 2 = 1076, so it opens a new shelf at y = 2 + 128 + 4 = 134.
        if (x + r.width + kGap > kAtlasWidth) {
            x = kGap;
            y += shelf + kGap * 2;
            shelf = 0;
        }
        slots.push_back({x, y});
        x += r.width + kGap * 2;
        shelf = std::max(shelf, r.height);
    }
    // Rounds up to a power of two: the third shelf starts at 266 and needs 266 + 128 + 2 = 396
    // rows, so the height is 512.
    int height = 1;
    while (height < y + shelf + kGap) height *= 2;
    texture_.width = kAtlasWidth;
    texture_.height = height;
    // Starts as transparent black, the state the edge pass below recognises as untouched.
    texture_.rgba.assign(static_cast<size_t>(kAtlasWidth) * height * 4, 0);

    const float tw = static_cast<float>(kAtlasWidth), th = static_cast<float>(height);
    for (size_t i = 0; i < recipes.size(); ++i) {
        const Recipe& r = recipes[i];
        // Each picture gets a buffer of its own size, so a shape that runs past the edge is cut
        // off there and cannot reach a neighbour's slot.
        Painter painter(r.width, r.height);
        r.draw(painter);
        painter.CopyTo(texture_, slots[i].x, slots[i].y);
        Sprite s;
        s.texture = &texture_;
        s.name = r.name;
        s.size = Vector2(static_cast<float>(r.width), static_cast<float>(r.height));
        s.border = r.border;
        // Slots count rows from the top, as CopyTo writes them, so uvMin is the top left corner. A
        // slot at (2, 2) starts at 2 / 1024 and 2 / 512.
        s.uvMin = Vector2(static_cast<float>(slots[i].x) / tw, static_cast<float>(slots[i].y) / th);
        s.uvMax = Vector2(static_cast<float>(slots[i].x + r.width) / tw,
                          static_cast<float>(slots[i].y + r.height) / th);
        sprites_.emplace(r.name, s);
    }
    // A second name for the same atlas region. The copy brings the old label along, so it is
    // renamed afterwards; the two still compare equal, since names are left out of the comparison.
    sprites_.emplace("coin", sprites_.at("cash"));
    sprites_.at("coin").name = "coin";

    // Edge texels keep the colour of the nearest painted texel, so filtering toward
    // transparent never darkens an outline.
    for (int pass = 0; pass < 2; ++pass) {
        // Reads come from the old texels and writes go to a copy, so a pass spreads colour by
        // exactly one texel whatever the scan order. Two passes cover the 2 texel gap and stop
        // short of the neighbouring picture's slot.
        std::vector<uint8_t> next = texture_.rgba;
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < kAtlasWidth; ++px) {
                size_t i = (static_cast<size_t>(py) * kAtlasWidth + px) * 4;
                if (texture_.rgba[i + 3] != 0) continue;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int nx = px + dx, ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= kAtlasWidth || ny >= height) continue;
                    size_t j = (static_cast<size_t>(ny) * kAtlasWidth + nx) * 4;
                    // Only a neighbour without alpha and without colour is passed over. Texels
                    // coloured by the first pass still have zero alpha but count as sources, which
                    // is how the second pass gets further.
                    if (texture_.rgba[j + 3] == 0 &&
                        (texture_.rgba[j] | texture_.rgba[j + 1] | texture_.rgba[j + 2]) == 0)
                        continue;
                    // The colour is copied and alpha stays 0, so the visible shape does not
                    // change. The first usable neighbour wins, in the order right, left, below,
                    // above.
                    next[i] = texture_.rgba[j];
                    next[i + 1] = texture_.rgba[j + 1];
                    next[i + 2] = texture_.rgba[j + 2];
                    break;
                }
            }
        texture_.rgba = std::move(next);
    }

    // The white block's centre texel: every sample of it reads pure white.
    const Sprite& block = sprites_.at("white");
    white_ = block;
    Vector2 centre = (block.uvMin + block.uvMax) * 0.5f;
    // Both corners meet in one point, so a quad of any size samples the same spot, with white
    // texels on every side of it.
    white_.uvMin = white_.uvMax = centre;
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    // The pointer refers to the library's own entry, and null means an unknown name, which the
    // sprite field reader reports as an error.
    return it == sprites_.end() ? nullptr : &it->second;
}

Sprite SpriteLibrary::Get(std::string_view name) const {
    const Sprite* s = Find(name);
    // An unknown name gives an empty sprite, which stands for a plain colour, so callers that must
    // notice a missing picture need Find.
    return s ? *s : Sprite{};
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : sprites_) out.push_back(name);
    // Sorting makes the list independent of the container's order. The alias is listed too, so
    // there are 24 names for 23 pictures.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace furrow
