/*
 * Checks random shuffling and picking over several kinds of range. The draws come from the global
 * Random state, which the fixture seeds before each test; a test that compares two runs seeds
 * again before each of them. Some checks are exact, such as permutations and edge counts, and
 * others bound how often each outcome turns up.
 */
#include "game/core/EnumerableExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

namespace furrow {
namespace {

namespace ee = EnumerableExtension;

// SetUp runs before each test, so results don't depend on which tests ran earlier or on how many
// draws they used.
class EnumerableExtensionTest : public testing::Test {
protected:
    // Seeded so the statistical checks below are repeatable.
    void SetUp() override { Random::InitState(2024); }
};

TEST_F(EnumerableExtensionTest, ShuffleOfEmptyAndSingle) {
    EXPECT_TRUE(ee::Shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(ee::Shuffle(std::vector<std::string>{"only"}), std::vector<std::string>{"only"});
}

// Seeded runs rely on it: a worker's round shuffled in place comes out in the order Shuffle
// gives from the same draws, for short lists and for ones long enough to be merged.
TEST_F(EnumerableExtensionTest, ShuffleInPlaceOrdersAsShuffleFromTheSameDraws) {
    for (int n : {0, 1, 5, 32, 33, 100, 257}) {
        std::vector<int> source(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) source[static_cast<size_t>(i)] = i;
        Random::InitState(7);
        const std::vector<int> expected = ee::Shuffle(source);
        // Without this second seeding the in-place run would continue from later draws and give
        // another order.
        Random::InitState(7);
        std::vector<int> inPlace = source;
        ee::ShuffleInPlace(inPlace);
        EXPECT_EQ(inPlace, expected) << n << " elements";
    }
}

TEST_F(EnumerableExtensionTest, ShuffleIsAPermutationOfAnyRange) {
    std::vector<int> source(100);
    // 0 to 25 occur three times and 26 to 36 twice, so the sorted comparison also catches a wrong
    // number of repeats.
    for (int i = 0; i < 100; ++i) source[static_cast<size_t>(i)] = i % 37;  // with repeats
    std::vector<int> shuffled = ee::Shuffle(source);
    EXPECT_NE(shuffled, source);
    std::sort(shuffled.begin(), shuffled.end());
    std::vector<int> sorted = source;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shuffled, sorted);

    // A list has no random access and the iota view is a temporary, so Shuffle can't rely on
    // indexing or on a named container.
    std::list<int> list{1, 2, 3, 4};
    auto fromList = ee::Shuffle(list);
    EXPECT_TRUE(std::is_permutation(fromList.begin(), fromList.end(), list.begin()));
    auto fromView = ee::Shuffle(std::views::iota(0, 5));
    EXPECT_TRUE(std::is_permutation(fromView.begin(), fromView.end(),
                                    std::vector<int>{0, 1, 2, 3, 4}.begin()));
}

TEST_F(EnumerableExtensionTest, EachCallDrawsFreshKeys) {
    const std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> first = ee::Shuffle(source);
    bool differed = false;
    // Stops at the first different order; a single repeat by chance is allowed.
    for (int i = 0; i < 5 && !differed; ++i) differed = ee::Shuffle(source) != first;
    EXPECT_TRUE(differed);

    Random::InitState(77);
    std::vector<int> seeded = ee::Shuffle(source);
    Random::InitState(77);
    EXPECT_EQ(ee::Shuffle(source), seeded);
}

TEST_F(EnumerableExtensionTest, OrderingsOfThreeAreRoughlyUniform) {
    const std::vector<int> source{0, 1, 2};
    std::map<std::vector<int>, int> counts;
    const int trials = 6000;
    for (int i = 0; i < trials; ++i) ++counts[ee::Shuffle(source)];
    // Three elements have 3! = 6 orders, about 1000 each in 6000 trials. The standard deviation is
    // near 29, so the bounds lie about five deviations out.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, n] : counts) {
        EXPECT_GT(n, 850);
        EXPECT_LT(n, 1150);
    }
}

TEST_F(EnumerableExtensionTest, PickRandomCount) {
    const std::vector<int> source{10, 20, 30, 40, 50};
    auto three = ee::PickRandom(source, 3);
    ASSERT_EQ(three.size(), 3u);
    std::sort(three.begin(), three.end());
    // The source values are distinct, so equal neighbours after sorting would mean one element was
    // picked twice.
    EXPECT_EQ(std::adjacent_find(three.begin(), three.end()), three.end());  // distinct
    for (int v : three) EXPECT_NE(std::find(source.begin(), source.end(), v), source.end());

    // Zero and negative counts give nothing, and a count above the size gives the whole source.
    EXPECT_TRUE(ee::PickRandom(source, 0).empty());
    EXPECT_TRUE(ee::PickRandom(source, -2).empty());
    EXPECT_EQ(ee::PickRandom(source, 9).size(), 5u);
}

TEST_F(EnumerableExtensionTest, PickRandomSingle) {
    // Unlike the counted form, a single pick has no empty result to return, so it throws.
    EXPECT_THROW(ee::PickRandom(std::vector<int>{}), std::out_of_range);
    EXPECT_EQ(ee::PickRandom(std::vector<int>{42}), 42);

    const std::vector<char> source{'a', 'b', 'c'};
    std::map<char, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[ee::PickRandom(source)];
    EXPECT_EQ(seen.size(), 3u);
    for (const auto& [c, n] : seen) EXPECT_GT(n, 60) << c;
}

}  // namespace
}  // namespace furrow
