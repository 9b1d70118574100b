#include "engine/base/BlockPool.h"

#include <algorithm>
#include <new>

namespace furrow::block_pool {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 4096;  // larger blocks go straight to the heap
constexpr std::size_t kClasses = kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// Never freed: the blocks are reused for the whole run, and a pool that outlives every
// routine cannot be destroyed under one still unwinding at exit.
FreeBlock** Heads() {
    static FreeBlock** heads = new FreeBlock*[kClasses]();
    return heads;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

// A dry class takes a chunk of blocks at once, so that the pool reaches a harvest's peak in a
// few steps instead of one allocation per block; chunks stay for the run like the blocks.
constexpr std::size_t kChunkBytes = 8192;

void* Refill(std::size_t c) {
    const std::size_t block = (c + 1) * kGrain;
    const std::size_t count = std::max<std::size_t>(kChunkBytes / block, 2);
    auto* chunk = static_cast<unsigned char*>(::operator new(block * count));
    FreeBlock*& head = Heads()[c];
    for (std::size_t i = count; i-- > 1;) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * block);
        b->next = head;
        head = b;
    }
    return chunk;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    FreeBlock*& head = Heads()[c];
    if (FreeBlock* b = head) {
        head = b->next;
        return b;
    }
    return Refill(c);
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = Heads()[ClassOf(size)];
    auto* b = static_cast<FreeBlock*>(block);
    b->next = head;
    head = b;
}

}  // namespace furrow::block_pool
