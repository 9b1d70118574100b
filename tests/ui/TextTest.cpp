/*
 * Lays out text on a canvas, builds the draw list and reads it back as quads, one for each glyph
 * drawn. The checks look at where the quads lie, what colour they have and whether their part of
 * the font atlas holds ink. FontAtlas::Default() is shared between the tests, so glyphs from an
 * earlier test may already be in it, and a texture version is compared only with one read in the
 * same test. Positions have y pointing up, so an upper line has the larger y.
 */
#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Text.h"

namespace furrow {
namespace {

class TextTest : public testing::UiTest {
protected:
    // A 400 × 100 text centred at (270, 480).
    Text* MakeText(const std::string& s,
                   Text::Alignment alignment = Text::Alignment::MiddleCenter) {
        // On the 540 × 960 canvas this box spans x 70 to 470 and y 430 to 530, the numbers the
        // tests compare against.
        GameObject* go = Element("Text", nullptr,
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}});
        Text* text = go->AddComponent<Text>();
        text->SetText(s);
        text->alignment = alignment;
        return text;
    }
    struct Quad {
        Vector2 lo, hi;
        Vector2 uvMin, uvMax;
        Color color;
    };
    // Relies on the draw list holding six vertices in a row for each quad. Taking the minimum and
    // maximum over all six makes the result independent of corner order; the huge start values
    // give way to the first vertex. The colour is taken from the first vertex alone.
    static std::vector<Quad> Quads(const DrawList2D& list) {
        std::vector<Quad> out;
        for (size_t i = 0; i + 5 < list.vertices.size(); i += 6) {
            Quad q{Vector2(1e9f), Vector2(-1e9f), Vector2(1e9f), Vector2(-1e9f),
                   list.vertices[i].color};
            for (size_t k = i; k < i + 6; ++k) {
                q.lo = glm::min(q.lo, list.vertices[k].position);
                q.hi = glm::max(q.hi, list.vertices[k].position);
                q.uvMin = glm::min(q.uvMin, list.vertices[k].uv);
                q.uvMax = glm::max(q.uvMax, list.vertices[k].uv);
            }
            out.push_back(q);
        }
        return out;
    }
    // Some coverage inside a quad's part of the glyph texture.
    static bool ShowsInk(const Quad& q) {
        const Image2D& t = FontAtlas::Default().Texture();
        int x0 = static_cast<int>(q.uvMin.x * t.width), x1 = static_cast<int>(q.uvMax.x * t.width);
        int y0 = static_cast<int>(q.uvMin.y * t.height),
            y1 = static_cast<int>(q.uvMax.y * t.height);
        // Looks at the fourth byte, alpha, and stops at the first texel above zero. Call this
        // before drawing anything else, since a later draw may repack the texture.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (t.rgba[(static_cast<size_t>(y) * t.width + x) * 4 + 3] > 0) return true;
        return false;
    }
};

TEST_F(TextTest, ACounterBuildsOneInkedQuadPerVisibleCharacterLeftToRight) {
    ASSERT_TRUE(FontAtlas::Default().Loaded());
    MakeText("1.2K / 20");
    DrawList2D list = Draw();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, &FontAtlas::Default().Texture());
    std::vector<Quad> quads = Quads(list);
    // The string has nine characters, two of them spaces.
    ASSERT_EQ(quads.size(), 7u);  // spaces draw nothing
    for (size_t i = 0; i < quads.size(); ++i) {
        EXPECT_TRUE(ShowsInk(quads[i])) << i;
        if (i > 0) {
            EXPECT_GT(quads[i].lo.x, quads[i - 1].lo.x) << i;
        }
        EXPECT_GT(quads[i].lo.x, 70.0f);
        EXPECT_LT(quads[i].hi.x, 470.0f);
    }
}

TEST_F(TextTest, EveryCharacterTheGameWritesHasAGlyph) {
    const std::string chars = "0123456789/*.KM ABCXYZabcxyz";
    Text* text = MakeText("");
    for (char c : chars) {
        if (c == ' ') continue;
        SCOPED_TRACE(std::string(1, c));
        text->SetText(std::string(1, c));
        std::vector<Quad> quads = Quads(Draw());
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_TRUE(ShowsInk(quads[0]));
    }
}

TEST_F(TextTest, AlignmentPutsTheLineAgainstTheChosenEdge) {
    Text* text = MakeText("1.2K / 20");
    for (auto [alignment, edge] : {std::pair{Text::Alignment::MiddleLeft, 0},
                                   {Text::Alignment::MiddleCenter, 1},
                                   {Text::Alignment::MiddleRight, 2}}) {
        SCOPED_TRACE(edge);
        text->alignment = alignment;
        std::vector<Quad> quads = Quads(Draw());
        // Gaps between the ink and the box's sides at 70 and 470. The 4 units of slack leave room
        // for the blank margin a glyph can have.
        float left = quads.front().lo.x - 70.0f, right = 470.0f - quads.back().hi.x;
        if (edge == 0) {
            EXPECT_LT(left, 4.0f);
        }
        if (edge == 2) {
            EXPECT_LT(right, 4.0f);
        }
        if (edge == 1) {
            EXPECT_NEAR(left, right, 4.0f);
        }
    }
    text->alignment = Text::Alignment::UpperCenter;
    float top = Quads(Draw()).front().hi.y;
    text->alignment = Text::Alignment::LowerCenter;
    float bottom = Quads(Draw()).front().lo.y;
    // The box's top is 530 and its bottom 430, so each line must reach within 30 units of its
    // edge.
    EXPECT_GT(top, 500.0f);
    EXPECT_LT(bottom, 460.0f);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheSizeOnScreen) {
    MakeText("M");
    float small = Quads(Draw())[0].hi.y - Quads(Draw())[0].lo.y;
    // Twice the screen on both axes doubles the canvas scale, so the letter must come out twice as
    // tall. TearDown sets the size back.
    Screen::SetSize(1080, 1920);
    std::vector<Quad> big = Quads(Draw());
    float texels = (big[0].uvMax.y - big[0].uvMin.y) *
                   static_cast<float>(FontAtlas::Default().Texture().height);
    EXPECT_NEAR(big[0].hi.y - big[0].lo.y, 2 * small, 1.0f);
    EXPECT_NEAR(texels, big[0].hi.y - big[0].lo.y, 0.01f);  // one texel per pixel
}

TEST_F(TextTest, AnOutlineDrawsUnderneathAndWrappingBreaksBetweenWords) {
    Text* text = MakeText("20");
    text->outline = true;
    text->outlineColor = Color{0, 0, 0, 1};
    std::vector<Quad> quads = Quads(Draw());
    // Two characters, each drawn nine times: 2 × (8 + 1) = 18.
    ASSERT_EQ(quads.size(), 18u);  // eight outline copies, then the text
    EXPECT_EQ(quads[0].color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(quads.back().color, Color::White());

    text->outline = false;
    text->wrap = true;
    text->SetText("Tap to start the farm");
    text->fontSize = 60;
    quads = Quads(Draw());
    ASSERT_FALSE(quads.empty());
    EXPECT_LT(quads.back().hi.y, quads.front().lo.y);  // a later line below the first
    for (const Quad& q : quads) EXPECT_LT(q.hi.x, 471.0f);
}

TEST_F(TextTest, AFullGlyphTextureIsEmptiedAndTheFrameDrawnWhole) {
    std::string all;
    for (char c = 'A'; c <= 'Z'; ++c) all += c;
    for (char c = 'a'; c <= 'z'; ++c) all += c;
    for (char c = '0'; c <= '9'; ++c) all += c;
    Text* text = MakeText(all, Text::Alignment::MiddleLeft);
    text->fontSize = 160;
    Draw();
    // Read after the first draw, so that a rise can come only from the second.
    uint64_t version = FontAtlas::Default().Texture().version;
    text->fontSize = 152;  // as many large glyphs again do not fit beside the first set
    std::vector<Quad> quads = Quads(Draw());
    EXPECT_GT(FontAtlas::Default().Texture().version, version);
    EXPECT_FALSE(FontAtlas::Default().Overflowed());
    ASSERT_EQ(quads.size(), all.size());
    // Packing started over: the first glyph sits in the texture's corner again.
    const Image2D& t = FontAtlas::Default().Texture();
    EXPECT_EQ(quads[0].uvMin,
              Vector2(1.0f / static_cast<float>(t.width), 1.0f / static_cast<float>(t.height)));
    // Had the texture been emptied halfway without drawing the frame again, the early quads could
    // point at wiped texels.
    for (const Quad& q : quads) EXPECT_TRUE(ShowsInk(q));
}

}  // namespace
}  // namespace furrow
