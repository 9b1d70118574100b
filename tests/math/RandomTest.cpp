/*
 * Checks a seeded generator, from exact replay of a seed to the bounds and spread of the values it
 * gives. Each test builds its own generators from fixed seeds, so the statistical limits give the
 * same verdict on every run and one test cannot disturb another. Only the first test also uses the
 * shared state behind Random::Value and Random::Range, and it reseeds that state before each pass.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <set>

namespace furrow {
namespace {

TEST(Random, SameSeedSameSequence) {
    RandomGenerator a(1234);
    RandomGenerator b(1234);
    RandomGenerator c(1235);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        uint64_t x = a.NextUInt64();
        EXPECT_EQ(x, b.NextUInt64());
        differences += x != c.NextUInt64();
    }
    EXPECT_GT(differences, 95);

    Random::InitState(7);
    // Braced initialisers run left to right, so these draws happen in the order the checks below
    // repeat them. Another order would pair values with the wrong draws.
    float first[3] = {Random::Value(), Random::Range(-5.0f, 5.0f),
                      static_cast<float>(Random::Range(0, 1000))};
    Random::InitState(7);
    EXPECT_EQ(Random::Value(), first[0]);
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), first[1]);
    EXPECT_EQ(static_cast<float>(Random::Range(0, 1000)), first[2]);
}

TEST(Random, PinnedSequenceForASeed) {
    // xoshiro256** seeded by splitmix64: a change here breaks replaying a seed on any platform.
    RandomGenerator g(42);
    EXPECT_EQ(g.NextUInt64(), 0x15780B2E0C2EC716ull);
    EXPECT_EQ(g.NextUInt64(), 0x6104D9866D113A7Eull);
    EXPECT_EQ(g.NextUInt64(), 0xAE17533239E499A1ull);
}

TEST(Random, IntRangesRespectTheirEnds) {
    RandomGenerator g(99);
    // 3000 draws over three values average 1000 each with a standard deviation of about 26, so 800
    // fails only for a real bias.
    std::array<int, 3> seen{};
    std::array<int, 3> seenInclusive{};
    for (int i = 0; i < 3000; ++i) {
        int r = g.Range(0, 3);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3);
        ++seen[static_cast<size_t>(r)];
        int ri = g.RangeInclusive(-1, 1);
        ASSERT_GE(ri, -1);
        ASSERT_LE(ri, 1);
        // Shifts -1..1 to the indices 0..2. The ASSERTs above leave the test before a bad value
        // could index outside the array.
        ++seenInclusive[static_cast<size_t>(ri + 1)];
    }
    for (int n : seen) EXPECT_GT(n, 800);
    for (int n : seenInclusive) EXPECT_GT(n, 800);

    // An empty or reversed range gives back its first argument: Range(5, 2) is 5, not 2.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 2), 5);
    EXPECT_EQ(g.RangeInclusive(3, 1), 3);
    EXPECT_EQ(g.RangeInclusive(4, 4), 4);
    for (int i = 0; i < 100; ++i) {
        EXPECT_NE(g.Range(INT_MIN, INT_MAX), INT_MAX);
        g.RangeInclusive(INT_MIN, INT_MAX);  // the full span must not divide by zero
    }
}

TEST(Random, IntRangeIsRoughlyUniform) {
    // A span that does not divide 2^32 shows modulo bias if the mapping has it.
    RandomGenerator g(5);
    std::array<int, 10> counts{};
    for (int i = 0; i < 20000; ++i) ++counts[static_cast<size_t>(g.Range(0, 10))];
    for (int n : counts) {
        // Each value is expected 2000 times with a standard deviation of about 42, so the band is
        // nearly five deviations wide on either side.
        EXPECT_GT(n, 1800);
        EXPECT_LT(n, 2200);
    }
}

TEST(Random, FloatRangesStayInBounds) {
    RandomGenerator g(3);
    // Each starts at the opposite end, so the first draw replaces them.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = g.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float r = g.Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        float swapped = g.Range(3.0f, -2.0f);
        ASSERT_GE(swapped, -2.0f);
        ASSERT_LE(swapped, 3.0f);
        double d = g.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(g.Range(1.5f, 1.5f), 1.5f);
    EXPECT_TRUE(std::isfinite(g.Range(kMinFloat, kMaxFloat)));
}

TEST(Random, PointsInAndOnUnitShapes) {
    RandomGenerator g(11);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LE(Magnitude(g.InsideUnitSphere()), 1.0f);
        EXPECT_LE(Magnitude(g.InsideUnitCircle()), 1.0f);
        EXPECT_NEAR(Magnitude(g.OnUnitSphere()), 1.0f, 1e-5f);
    }
}

TEST(Random, Next128KeysAreFresh) {
    RandomGenerator g(8);
    std::set<Key128> keys;
    for (int i = 0; i < 1000; ++i) keys.insert(g.Next128());
    // The set drops duplicates, so a full count means that no key came twice.
    EXPECT_EQ(keys.size(), 1000u);
    EXPECT_LT((Key128{1, 0}), (Key128{1, 1}));
    // The first member outweighs the second, whatever the second holds.
    EXPECT_LT((Key128{0, UINT64_MAX}), (Key128{1, 0}));
}

}  // namespace
}  // namespace furrow
