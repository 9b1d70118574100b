/*
 * Checks that the shared sprite library holds each picture in the table and that its pixels look
 * as they should. Measure walks a sprite's rectangle in the library texture and counts solid,
 * half-transparent and coloured texels; the test holds those counts against loose lower limits, so
 * a picture can be redrawn without breaking it. An unknown name is tried through both lookups.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/SpriteLibrary.h"

namespace furrow {
namespace {

struct Coverage {
    int opaque = 0, partial = 0;
    bool coloured = false;  // some texel neither white nor grey
};

// Rounds the uv corner to a whole texel, since a product such as 2.9999 would be cut to 2 by a
// plain cast. The sprite's size is used as a texel count, so one unit must equal one texel.
Coverage Measure(const Sprite& s) {
    Coverage c;
    const Image2D& t = *s.texture;
    int x0 = static_cast<int>(std::lround(s.uvMin.x * t.width)),
        y0 = static_cast<int>(std::lround(s.uvMin.y * t.height));
    for (int y = y0; y < y0 + static_cast<int>(s.size.y); ++y)
        for (int x = x0; x < x0 + static_cast<int>(s.size.x); ++x) {
            const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
            if (p[3] == 255)
                ++c.opaque;
            else if (p[3] > 0)
                ++c.partial;
            // Fully transparent texels are left out, as their colour does not show.
            if (p[3] > 0 && (p[0] != p[1] || p[1] != p[2])) c.coloured = true;
        }
    return c;
}

TEST(SpriteLibraryTest, EveryNamedPictureIsDrawnWithSmoothEdges) {
    const SpriteLibrary& lib = SpriteLibrary::Instance();
    const std::pair<const char*, bool> pictures[] = {
        // name, carries its own colours
        {"panel", false},     {"pill", false},       {"circle", false},  {"ring", false},
        {"arrow", false},     {"hand", true},        {"check", false},   {"star", false},
        {"gear", false},      {"lock", true},        {"cash", true},     {"coin", true},
        {"carrot", true},     {"corn", true},        {"flower0", true},  {"flower1", true},
        {"sunflower", true},  {"wheat", true},       {"soundOn", false}, {"soundOff", false},
        {"vibrateOn", false}, {"vibrateOff", false},
    };
    for (const auto& [name, coloured] : pictures) {
        SCOPED_TRACE(name);
        const Sprite* s = lib.Find(name);
        // Stops the test on a missing picture, because the lines below dereference s.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->texture, &lib.Texture());
        Coverage c = Measure(*s);
        EXPECT_GT(c.opaque, 200);
        EXPECT_GT(c.partial, 40);  // anti-aliased outlines
        EXPECT_EQ(c.coloured, coloured);
    }
    EXPECT_EQ(lib.Find("nothing"), nullptr);
    EXPECT_TRUE(lib.Get("nothing").Empty());
    EXPECT_GT(lib.Get("panel").border.x, 0.0f);
    // Produce icons differ from one another.
    EXPECT_NE(lib.Get("flower0"), lib.Get("flower1"));
}

}  // namespace
}  // namespace furrow
