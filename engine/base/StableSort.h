#pragma once
// A stable sort that takes no buffer of its own, for lists sorted inside a frame: short ones
// sort by insertion, longer ones by merging runs through a scratch list the caller keeps, so
// once that list has grown to the longest sort, sorting allocates nothing. (The library's
// stable sort asks the heap for a buffer on every call.)
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace furrow {

template <class It, class Less>
void InsertionSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = first + 1; i != last; ++i) {
        auto x = std::move(*i);
        It j = i;
        for (; j != first && less(x, *(j - 1)); --j) *j = std::move(*(j - 1));
        *j = std::move(x);
    }
}

template <class T, class A, class B, class Less>
void StableSort(std::vector<T, A>& v, Less less, std::vector<T, B>& scratch) {
    constexpr std::size_t kRun = 32;
    const std::size_t n = v.size();
    for (std::size_t lo = 0; lo < n; lo += kRun)
        InsertionSort(v.begin() + lo, v.begin() + std::min(n, lo + kRun), less);
    if (n <= kRun) return;
    scratch.resize(n);
    T* from = v.data();
    T* to = scratch.data();
    for (std::size_t width = kRun; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            // Equal elements come from the left run first: the merge keeps the order.
            std::merge(std::make_move_iterator(from + lo), std::make_move_iterator(from + mid),
                       std::make_move_iterator(from + mid), std::make_move_iterator(from + hi),
                       to + lo, less);
        }
        std::swap(from, to);
    }
    if (from != v.data()) std::move(from, from + n, v.data());
}

}  // namespace furrow
