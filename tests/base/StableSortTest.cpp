#include "engine/base/StableSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace furrow {
namespace {

// Keys with many ties, each element tagged with its place: a stable sort keeps the tags of
// equal keys rising. Lengths cover the insertion-only case, one run over, several merge passes
// and a ragged last run; the scratch list is reused across them.
TEST(StableSortTest, MatchesTheLibrarysStableSortAtEveryLength) {
    std::vector<std::pair<int, int>> scratch;
    for (int n : {0, 1, 2, 31, 32, 33, 64, 65, 100, 1000}) {
        std::vector<std::pair<int, int>> v;
        for (int i = 0; i < n; ++i) v.emplace_back((i * 7919) % 13, i);
        auto expected = v;
        auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::stable_sort(expected.begin(), expected.end(), byKey);
        StableSort(v, byKey, scratch);
        EXPECT_EQ(v, expected) << n << " elements";
    }
}

}  // namespace
}  // namespace furrow
