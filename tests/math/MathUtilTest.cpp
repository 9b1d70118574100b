/*
 * Checks range mapping, 2D rotation, short number text and random floats. The random test runs two
 * equally seeded generators in step, so it also fixes how many draws each call uses.
 */
#include "game/core/MathUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace furrow {
namespace {

TEST(MathUtil, MapIsUnclamped) {
    EXPECT_FLOAT_EQ(MathUtil::Map(0, 10, 0, 1, 15), 1.5f);
    EXPECT_FLOAT_EQ(MathUtil::Map(0, 10, 0, 1, 5), 0.5f);
    // A reversed source range works: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_FLOAT_EQ(MathUtil::Map(10, 0, 0, 1, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(MathUtil::Map(0, 1, 100, 200, -1), 0.0f);
    EXPECT_FALSE(std::isfinite(MathUtil::Map(3, 3, 0, 1, 5)));
}

TEST(MathUtil, RotateByRadians) {
    Vector2 v = MathUtil::Rotate(Vector2(1, 0), kPi / 2);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
    Vector2 w = MathUtil::Rotate(Vector2(2, 1), kPi);
    EXPECT_NEAR(w.x, -2.0f, 1e-5f);
    EXPECT_NEAR(w.y, -1.0f, 1e-5f);
}

TEST(MathUtil, AbbreviatedStringCutsNeverRoundsUp) {
    struct Case {
        int number;
        const char* text;
    };
    // Digits past the first decimal are cut, so 999999 stays 999.9K instead of becoming 1000K. A
    // zero decimal is dropped, and negatives are written in full.
    const Case cases[] = {
        {0, "0"},          {950, "950"},           {999, "999"},
        {1000, "1K"},      {1050, "1K"},           {1099, "1K"},
        {1250, "1.2K"},    {1999, "1.9K"},         {999999, "999.9K"},
        {1000000, "1M"},   {1099999, "1M"},        {1100000, "1.1M"},
        {2345678, "2.3M"}, {INT_MAX, "2147.4M"},   {-5, "-5"},
        {-1500, "-1500"},  {-2000000, "-2000000"}, {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathUtil::GetAbbreviatedString(c.number), c.text) << c.number;
}

TEST(MathUtil, NextFloatUsesTheGeneratorsDouble) {
    RandomGenerator a(21);
    RandomGenerator twin(21);
    for (int i = 0; i < 100; ++i) {
        float unit = MathUtil::NextFloat(a);
        EXPECT_EQ(unit, static_cast<float>(twin.NextDouble()));
        float ranged = MathUtil::NextFloat(a, 2, 4);
        EXPECT_EQ(ranged, 2.0f * static_cast<float>(twin.NextDouble()) + 2.0f);
        EXPECT_GE(ranged, 2.0f);
        // The upper bound is inclusive because a double just below 1 can round to 1.0f.
        EXPECT_LE(ranged, 4.0f);
    }
}

}  // namespace
}  // namespace furrow
