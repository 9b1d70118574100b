/*
 * Fixes the exact behaviour of number formatting, float-to-int conversion, wrapping arithmetic and
 * the scalar helpers. Most checks are tables or direct equalities at the places where
 * implementations tend to differ: ties, negative zero, carries, NaN, infinities and the ends of
 * the int32 range. Text and conversions are compared exactly, because a last-digit change is a
 * visible change.
 */
#include "engine/math/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Math.h"

namespace furrow {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(NumbersText, FormatIntAndFloat) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-1234567), "-1234567");
    EXPECT_EQ(FormatInt(INT32_MIN), "-2147483648");

    struct Case {
        float value;
        const char* text;
    };
    // The text is the shortest that reads back as the same float, so 0.1f is not spelled out as
    // 0.100000001.
    const Case cases[] = {
        {150.0f, "150"},  {0.1f, "0.1"}, {-2.5f, "-2.5"}, {1.0f / 3.0f, "0.33333334"},
        {1e20f, "1e+20"}, {0.0f, "0"},   {kNaN, "nan"},   {kInf, "inf"},
        {-kInf, "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.value;
}

TEST(NumbersText, Pattern0Hash) {
    struct Case {
        float value;
        const char* text;
    };
    // One decimal at most, dropped when zero. 0.35f is stored slightly below 0.35 yet gives 0.4,
    // so rounding has to start from the short decimal digits, not the binary value. 9.96 carries
    // to 10, and -0.04 loses its sign along with its digits.
    const Case cases[] = {
        {1.2f, "1.2"},   {1.0f, "1"},      {999.9f, "999.9"},
        {0.05f, "0.1"},  {0.04f, "0"},     {0.35f, "0.4"},
        {0.25f, "0.3"},  {-0.25f, "-0.3"}, {9.96f, "10"},
        {99.95f, "100"}, {-0.04f, "0"},    {0.0f, "0"},
        {-7.0f, "-7"},   {150.0f, "150"},  {2147483648.0f, "2147483648"},
        {1e-30f, "0"},   {kNaN, "nan"},    {-kInf, "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatPattern0Hash(c.value), c.text) << c.value;
}

TEST(NumbersText, FixedDecimalsKeepZeros) {
    EXPECT_EQ(FormatFixed(1.0f, 2), "1.00");
    EXPECT_EQ(FormatFixed(0.125f, 2), "0.13");  // an exact tie goes away from zero
    // A value that rounds to zero drops its minus sign.
    EXPECT_EQ(FormatFixed(-0.001f, 2), "0.00");
    EXPECT_EQ(FormatFixed(2.5f, 0), "3");
    EXPECT_EQ(FormatFixed(99.999f, 2), "100.00");
    EXPECT_EQ(FormatVector3(Vector3(1, -2.5f, 0.125f)), "(1.00, -2.50, 0.13)");
    EXPECT_EQ(FormatVector3(Vector3(-0.001f, 1234.567f, 0)), "(0.00, 1234.57, 0.00)");
}

TEST(NumbersConvert, FloatToIntTable) {
    struct Case {
        float value;
        int32_t round, trunc, floor, ceil;
    };
    // Round sends ties to the even neighbour: 2.5 to 2, 3.5 to 4. 2147483520 is the largest float
    // below 2^31; anything out of range, and NaN, gives INT32_MIN. A bare C++ cast is undefined
    // for those inputs.
    const Case cases[] = {
        {2.5f, 2, 2, 2, 3},
        {3.5f, 4, 3, 3, 4},
        {-2.5f, -2, -2, -3, -2},
        {-3.5f, -4, -3, -4, -3},
        {0.5f, 0, 0, 0, 1},
        {-0.5f, 0, 0, -1, 0},
        {1.5f, 2, 1, 1, 2},
        {2.4f, 2, 2, 2, 3},
        {-1.7f, -2, -1, -2, -1},
        {2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520},
        {-2147483648.0f, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
        {2147483648.0f, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
        {-3e9f, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
        {kNaN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
        {kInf, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
        {-kInf, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(TruncToInt(c.value), c.trunc) << c.value;
        EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(NumbersConvert, RoundAsFloat) {
    EXPECT_EQ(Round(2.5f), 2.0f);
    EXPECT_EQ(Round(-3.5f), -4.0f);
    // The float result has no int32 limit, so large values and infinities pass through.
    EXPECT_EQ(Round(1e30f), 1e30f);
    EXPECT_TRUE(std::isnan(Round(kNaN)));
    EXPECT_EQ(Round(-kInf), -kInf);
}

TEST(NumbersArithmetic, WrappingInt32) {
    EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrapSub(INT32_MIN, 1), INT32_MAX);
    // 65536·65536 is 2^32, whose low 32 bits are 0. Plain signed operators can't replace these
    // helpers, since signed overflow is undefined.
    EXPECT_EQ(WrapMul(65536, 65536), 0);
    EXPECT_EQ(WrapMul(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(WrapAdd(-5, 3), -2);
}

TEST(NumbersScalar, ClampLerpAndFriends) {
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_EQ(InverseLerp(0.0f, 10.0f, 5.0f), 0.5f);
    EXPECT_EQ(InverseLerp(0.0f, 10.0f, 15.0f), 1.0f);
    // An empty range gives 0 instead of 0 / 0.
    EXPECT_EQ(InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);

    // The result takes the range's sign, where fmod would keep -1.
    EXPECT_FLOAT_EQ(Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(Repeat(370.0f, 360.0f), 10.0f);
    // 350 - 10 = 340, which is shorter as -20. A half turn comes out as +180, not -180.
    EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 540.0f), 180.0f);

    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 20.0f), 10.0f);
    EXPECT_EQ(MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, -1.0f), -1.0f);  // a negative step moves away
}

TEST(NumbersScalar, Approximately) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    // The tolerance grows with magnitude: a gap of 0.5 passes at a million, while 0.00001 fails at
    // 1.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Approximately(0.0f, kEpsilonFloat));
    // Around zero the allowance is so small that even 1e-40 counts as different.
    EXPECT_FALSE(Approximately(0.0f, 1e-40f));
    EXPECT_FALSE(Approximately(kNaN, kNaN));
}

TEST(NumbersConstants, Values) {
    // This is the smallest positive denormal, not the machine epsilon. kMinFloat likewise is the
    // most negative float, unlike numeric_limits::min().
    EXPECT_EQ(kEpsilonFloat, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(kMaxFloat, std::numeric_limits<float>::max());
    EXPECT_EQ(kMinFloat, -std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace furrow
