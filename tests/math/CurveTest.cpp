/*
 * Checks keyframed curves from evaluation through to their JSON forms. A key holds time, value,
 * incoming tangent and outgoing tangent, and omitted tangents are zero. Evaluation is tested
 * inside segments, exactly on keys, outside the key range and on degenerate curves, then for
 * allocations. The JSON tests compare parsed curves with ones built directly.
 */
#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "support/AllocationCounter.h"

namespace furrow {
namespace {

using nlohmann::json;

TEST(Curve, HermiteBetweenKeys) {
    // m0 = 2·2 = 4 and m1 = -1·2 = -2 over the two-second segment.
    Curve curve({Keyframe{0, 0, 0, 2}, Keyframe{2, 1, -1, 0}});
    struct Case {
        float time, value;
    };
    // At time 1 the segment is half done: 0.125·4 + 0.5·1 - 0.125·(-2) = 1.25. Tangents are slopes
    // per second, so they must be scaled by the segment length first.
    const Case cases[] = {
        {0.0f, 0.0f}, {1.0f, 1.25f}, {2.0f, 1.0f}, {0.5f, 0.8125f}, {1.5f, 1.3125f}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << c.time;
}

TEST(Curve, FindsTheRightSegmentAndHitsKeysExactly) {
    Curve curve({Keyframe{2, 20}, Keyframe{0, 0}, Keyframe{3, -5}, Keyframe{1, 10}});  // unsorted
    EXPECT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_EQ(curve.Evaluate(1), 10.0f);
    EXPECT_EQ(curve.Evaluate(2), 20.0f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 15.0f, 1e-5f);  // flat tangents: symmetric midpoint
    EXPECT_NEAR(curve.Evaluate(2.5f), 7.5f, 1e-5f);
}

TEST(Curve, OutsideAndDegenerateCurves) {
    Curve curve = Curve::EaseInOut(1, 3, 2, 7);
    EXPECT_EQ(curve.Evaluate(-100), 3.0f);
    EXPECT_EQ(curve.Evaluate(100), 7.0f);
    // NaN compares false with everything, so a plain range check would let it through to the
    // segment search; the first value is expected.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
    // A quarter of the way, 3u² - 2u³ is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(curve.Evaluate(1.25f), 3 + 4 * 0.15625f, 1e-5f);

    EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(Curve::Constant(4).Evaluate(-1), 4.0f);
    EXPECT_EQ(Curve::Constant(4).Evaluate(9), 4.0f);
    // Two keys at one time: a jump, no division by zero.
    Curve jump({Keyframe{1, 0}, Keyframe{1, 5}});
    EXPECT_EQ(jump.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(jump.Evaluate(1.5f), 5.0f);
}

TEST(Curve, LinearHelperIsAStraightLine) {
    Curve line = Curve::Linear(0, 0, 2, 4);
    for (float t : {0.25f, 0.5f, 1.0f, 1.5f, 1.9f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5f);
    // Equal times have no finite slope, so the tangent falls back to 0.
    EXPECT_EQ(Curve::Linear(1, 2, 1, 3).Keys()[0].outTangent, 0.0f);
}

TEST(Curve, EvaluateDoesNotAllocate) {
    Curve curve({Keyframe{0, 0, 0, 1}, Keyframe{1, 1}, Keyframe{2, 0}, Keyframe{3, 4}});
    long before = test::AllocationCount();
    float sum = 0;
    // Times run from -1 to 3.95, which covers both outside ranges and all three segments.
    for (int i = 0; i < 100; ++i) sum += curve.Evaluate(static_cast<float>(i) * 0.05f - 1);
    EXPECT_EQ(test::AllocationCount(), before);
    EXPECT_TRUE(std::isfinite(sum));
}

TEST(CurveJson, ExplicitFormRoundTrips) {
    Curve curve({Keyframe{0, 1, 0.5f, -2}, Keyframe{0.3f, 2.7f, 1e-3f, 7}});
    json j = curve.ToJson();
    EXPECT_EQ(j.size(), 2u);
    EXPECT_EQ(Curve::FromJson(json::parse(j.dump())), curve);
}

TEST(CurveJson, TwoNumberKeysGetNeighbourSlopes) {
    // The middle key's slope spans its neighbours: (5 - 0) / (3 - 0) = 5/3.
    Curve curve = Curve::FromJson(json::parse("[[0, 0], [1, 1], [3, 5, 9, 8]]"));
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.Keys()[0].outTangent, 1.0f);        // to its one neighbour
    EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 5.0f / 3.0f);  // across both neighbours
    EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 5.0f / 3.0f);
    EXPECT_EQ(curve.Keys()[2].inTangent, 9.0f);  // explicit tangents stay
    // A lone key has no neighbour to take a slope from.
    EXPECT_EQ(Curve::FromJson(json::parse("[[2, 6]]")).Keys()[0].inTangent, 0.0f);
    EXPECT_TRUE(Curve::FromJson(json::array()).Keys().empty());
}

TEST(CurveJson, LinearObjectForm) {
    Curve curve = Curve::FromJson(json::parse(R"({"linear": [0, 10, 4, 2]})"));
    EXPECT_EQ(curve, Curve::Linear(0, 10, 4, 2));
    // The slope is (2 - 10) / 4 = -2, so time 1 gives 8.
    EXPECT_NEAR(curve.Evaluate(1), 8.0f, 1e-5f);
}

TEST(CurveJson, BadShapesThrow) {
    // A key takes two or four numbers, so three are refused. Descending times are refused here
    // too, although the constructor sorts its keys.
    const char* bad[] = {
        "5",
        "\"curve\"",
        R"({"linear": [0, 1]})",
        R"({"line": [0, 0, 1, 1]})",
        R"({"linear": [0, 0, 1, 1], "extra": 1})",
        R"({"linear": [2, 0, 1, 1]})",
        "[[0]]",
        "[[0, 1, 2]]",
        "[[\"a\", 1]]",
        "[[0, null]]",
        "[5]",
        "[[1, 0], [0, 1]]",
        "[[0, 1e300]]",
    };
    for (const char* text : bad) {
        EXPECT_THROW(Curve::FromJson(json::parse(text)), std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace furrow
