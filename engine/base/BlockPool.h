#pragma once
// Free lists of small blocks by size class, for objects made and dropped every frame
// (routine frames and states). A released block waits for the next request of its class,
// so a steady state allocates nothing. Single thread: the game thread only.
#include <cstddef>
#include <memory>

namespace furrow::block_pool {

void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;

// A standard allocator over the pool, for std::allocate_shared and containers.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept { return true; }
};

}  // namespace furrow::block_pool
