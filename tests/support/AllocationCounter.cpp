#include "support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

// Every unaligned form is replaced, so that a sanitizer's own versions never pair with these.
namespace {
std::atomic<long> gAllocations{0};

// Call stacks of allocations while recording is on, kept in place (recording must not
// allocate); the first kMaxRecorded only.
constexpr int kMaxRecorded = 20000;
constexpr int kMaxDepth = 24;
struct Stack {
    void* frames[kMaxDepth];
    int depth;
};
Stack* gRecorded = nullptr;
int gRecordedCount = 0;
bool gRecording = false;
bool gInRecord = false;  // backtrace's first call loads a library, which may allocate

void Record() {
    if (gInRecord || gRecordedCount >= kMaxRecorded) return;
    gInRecord = true;
    Stack& s = gRecorded[gRecordedCount++];
    s.depth = backtrace(s.frames, kMaxDepth);
    gInRecord = false;
}

void* Allocate(std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gRecording) Record();
    return std::malloc(size != 0 ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace furrow::test {
void RecordAllocations(bool on) {
    if (on && !gRecorded) gRecorded = static_cast<Stack*>(std::calloc(kMaxRecorded, sizeof(Stack)));
    gRecording = on && gRecorded;
}

void WriteRecordedAllocations(const char* path) {
    gRecording = false;
    if (FILE* f = std::fopen(path, "w")) {
        // One line per allocation: its callers as object file + offset, for addr2line.
        for (int i = 0; i < gRecordedCount; ++i) {
            std::fputs("alloc", f);
            for (int k = 1; k < gRecorded[i].depth; ++k) {
                Dl_info info{};
                void* pc = gRecorded[i].frames[k];
                if (dladdr(pc, &info) && info.dli_fname)
                    std::fprintf(f, " %s+%lx", info.dli_fname,
                                 static_cast<unsigned long>(static_cast<char*>(pc) -
                                                            static_cast<char*>(info.dli_fbase) - 1));
                else
                    std::fputs(" ?", f);
            }
            std::fputc('\n', f);
        }
        std::fclose(f);
    }
    gRecordedCount = 0;
}

long AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}
}  // namespace furrow::test
