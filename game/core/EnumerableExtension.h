#pragma once
// Random order and random picks over any range. Keys come from the global Random, so
// Random::InitState makes the results repeatable.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/StableSort.h"
#include "engine/math/Random.h"

namespace furrow::EnumerableExtension {

// The elements in a random order, every ordering equally likely: each element gets a fresh
// uniform 128-bit key and the elements are sorted by key. Each call draws new keys.
template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> Shuffle(R&& source) {
    using T = std::ranges::range_value_t<R>;
    std::vector<T> items;
    if constexpr (std::ranges::sized_range<R>) items.reserve(std::ranges::size(source));
    for (auto&& item : source) items.push_back(item);

    std::vector<std::pair<Key128, size_t>> keyed;
    keyed.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) keyed.emplace_back(Random::Next128(), i);
    // A tie of two 128-bit keys is negligible; stable keeps it deterministic anyway.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<T> out;
    out.reserve(items.size());
    for (const auto& [key, index] : keyed) out.push_back(std::move(items[index]));
    return out;
}

// As Shuffle, in place: the same keys drawn in the same order give the same order, and the
// lists it sorts in keep their capacity, so a worker reshuffling its round every visit takes
// nothing from the heap.
template <class T, class A>
void ShuffleInPlace(std::vector<T, A>& items) {
    static std::vector<std::pair<Key128, size_t>> keyed, sorting;
    static std::vector<T> moved;
    keyed.clear();
    for (size_t i = 0; i < items.size(); ++i) keyed.emplace_back(Random::Next128(), i);
    StableSort(keyed, [](const auto& a, const auto& b) { return a.first < b.first; }, sorting);
    moved.clear();
    for (T& item : items) moved.push_back(std::move(item));
    for (size_t k = 0; k < keyed.size(); ++k) items[k] = std::move(moved[keyed[k].second]);
    moved.clear();
}

// The first count elements of a Shuffle; all of them when count exceeds the size, none when
// count <= 0.
template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> PickRandom(R&& source, int count) {
    auto shuffled = Shuffle(std::forward<R>(source));
    size_t keep = count > 0 ? static_cast<size_t>(count) : 0;
    if (shuffled.size() > keep) {
        shuffled.erase(shuffled.begin() + static_cast<std::ptrdiff_t>(keep), shuffled.end());
    }
    return shuffled;
}

// One random element. An empty source has none: throws std::out_of_range.
template <std::ranges::input_range R>
std::ranges::range_value_t<R> PickRandom(R&& source) {
    auto picked = PickRandom(std::forward<R>(source), 1);
    if (picked.empty()) throw std::out_of_range("PickRandom: the source is empty");
    return std::move(picked.front());
}

}  // namespace furrow::EnumerableExtension
