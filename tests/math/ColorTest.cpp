/*
 * Pins down the colour and gradient results that other code can build on: hex parsing, hashing,
 * interpolation, HSV conversion, key blending and the JSON form. Values that must match bit for
 * bit use EXPECT_EQ, while computed blends go through a per-channel tolerance. One red-to-blue
 * gradient serves as the common reference, so sorted keys and parsed JSON are checked by comparing
 * whole gradients with it.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/math/Gradient.h"
#include "support/AllocationCounter.h"

namespace furrow {
namespace {

using nlohmann::json;

void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Six digits imply alpha 1 and eight carry it last: 80 is 128, so alpha is 128 / 255. The
// comparison is exact, so the parser's division has to round the same way.
TEST(Color, FromHex) {
    EXPECT_EQ(Color::FromHex("#FF0000"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(Color::FromHex("#00ff0080"), (Color{0, 1, 0, 128 / 255.0f}));
    EXPECT_EQ(Color::FromHex("#336699")->b, 0x99 / 255.0f);
    // Covers a missing '#', a non-hex digit, empty text, and digit counts of 4, 7 and 9.
    for (const char* bad : {"FF0000", "#FF00", "#GG0000", "", "#FF0000F", "#FF0000FFF"}) {
        EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
    }
}

TEST(Color, ExactEqualityKeysAHashMap) {
    std::unordered_map<Color, int> map;
    map[Color{0.5f, 0, 0.25f, 1}] = 1;
    map[Color::White()] = 2;
    EXPECT_EQ(map.at(Color{0.5f, 0, 0.25f, 1}), 1);
    // An alpha off by 0.001 is a different key; a tolerant equality could not agree with a hash.
    EXPECT_EQ(map.count(Color{0.5f, 0, 0.25f, 0.999f}), 0u);
    // -0 equals +0, so it must find the same entry.
    map[Color{0, 0, 0, 0}] = 3;
    EXPECT_EQ(map.at(Color{-0.0f, 0, -0.0f, 0}), 3);
    EXPECT_EQ(map.size(), 3u);
}

TEST(Color, LerpAndConstants) {
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    // The clamped form stops at t = 1, while the unclamped one gives 0 + 1·2 = 2 and leaves
    // channels above 1.
    EXPECT_EQ(Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    EXPECT_EQ(LerpUnclamped(Color::Clear(), Color::White(), 2.0f), (Color{2, 2, 2, 2}));
    EXPECT_EQ(Color::Clear().a, 0.0f);
    EXPECT_EQ((Color{1, 0, 0}).a, 1.0f);
}

TEST(Color, RgbToHsvTable) {
    struct Case {
        Color rgb;
        Hsv hsv;
    };
    // Hue is a fraction of a full turn. For {0.5, 0.25, 0} the spread is 0.5, so hue is (0.25 /
    // 0.5) / 6 = 1/12. Greys and black have no hue and must give 0 instead of dividing by zero.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 1}},
        {{0, 1, 0}, {1 / 3.0f, 1, 1}},
        {{0, 0, 1}, {2 / 3.0f, 1, 1}},
        {{1, 0, 1}, {5 / 6.0f, 1, 1}},
        {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0.5f, 0.25f, 0}, {1 / 12.0f, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        Hsv hsv = RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5f);
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5f);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5f);
        ExpectColorNear(HsvToRgb(hsv), c.rgb);
    }
    // 1.25 wraps to 0.25, halfway between yellow (1/6) and green (1/3), hence red 0.5.
    ExpectColorNear(HsvToRgb({1.25f, 1, 1}), Color{0.5f, 1, 0});  // hue wraps
}

Gradient RedToBlueFading() {
    return Gradient({{0, Color{1, 0, 0}}, {1, Color{0, 0, 1}}}, {{0, 1}, {1, 0}});
}

TEST(Gradient, BlendsKeysAndClampsOutside) {
    Gradient g = RedToBlueFading();
    ExpectColorNear(g.Evaluate(0.5f), Color{0.5f, 0, 0.5f, 0.5f});
    ExpectColorNear(g.Evaluate(0.25f), Color{0.75f, 0, 0.25f, 0.75f});
    EXPECT_EQ(g.Evaluate(-1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.Evaluate(2), (Color{0, 0, 1, 0}));

    // Colour and alpha keys are independent lists.
    Gradient split({{0, Color{0, 0, 0}}, {0.5f, Color{1, 1, 1}}}, {{0.5f, 1}, {1, 0.5f}});
    // At 0.75 the colour is past its last key and holds white, while alpha is halfway from 1 to
    // 0.5.
    ExpectColorNear(split.Evaluate(0.75f), Color{1, 1, 1, 0.75f});
    ExpectColorNear(split.Evaluate(0.25f), Color{0.5f, 0.5f, 0.5f, 1});

    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST(Gradient, ReplacingKeysSortsThem) {
    Gradient g;
    g.SetKeys({{1, Color{0, 0, 1}}, {0, Color{1, 0, 0, 0.2f}}}, {{1, 0}, {0, 1}});
    ASSERT_EQ(g.ColorKeys().size(), 2u);
    EXPECT_EQ(g.ColorKeys()[0].time, 0.0f);
    EXPECT_EQ(g.ColorKeys()[0].color.a, 1.0f);  // alpha belongs to the alpha keys
    EXPECT_EQ(g.AlphaKeys()[0].alpha, 1.0f);
    EXPECT_EQ(g, RedToBlueFading());
}

TEST(Gradient, EvaluateDoesNotAllocate) {
    Gradient g = RedToBlueFading();
    // Read after construction, because building the key lists may allocate.
    long before = test::AllocationCount();
    float sum = 0;
    // Times run to 49 / 40 = 1.225, so the path past the last key is covered too.
    for (int i = 0; i < 50; ++i) sum += g.Evaluate(static_cast<float>(i) / 40.0f).r;
    EXPECT_EQ(test::AllocationCount(), before);
    EXPECT_GT(sum, 0.0f);
}

TEST(GradientJson, RoundTripAndHexKeys) {
    Gradient g({{0, Color{0.1f, 0.2f, 0.3f}}, {0.7f, Color{1, 0.5f, 0}}}, {{0.2f, 0.9f}});
    EXPECT_EQ(Gradient::FromJson(json::parse(g.ToJson().dump())), g);

    // Both colour key shapes appear: time plus hex text, and time plus r, g, b.
    Gradient hex = Gradient::FromJson(
        json::parse(R"({"colors": [[0, "#FF0000"], [1, 0, 0, 1]], "alphas": [[0, 1], [1, 0]]})"));
    EXPECT_EQ(hex, RedToBlueFading());
    EXPECT_EQ(Gradient::FromJson(json::object()), Gradient());
}

TEST(GradientJson, BadShapesThrow) {
    // Each text is valid JSON, so the exception has to come from FromJson. 1e300 fits a double but
    // not a float.
    const char* bad[] = {
        "[]",
        R"({"colours": []})",
        R"({"colors": {}})",
        R"({"colors": [[0, 1, 0]]})",
        R"({"colors": [[0, "red"]]})",
        R"({"colors": [[0, "#FF0000"], [-1, "#00FF00"]]})",
        R"({"alphas": [[0]]})",
        R"({"alphas": [[0, "1"]]})",
        R"({"alphas": [[0, 1e300]]})",
    };
    for (const char* text : bad) {
        EXPECT_THROW(Gradient::FromJson(json::parse(text)), std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace furrow
