#pragma once
// Counts global operator new calls in the test binary that links support/AllocationCounter.cpp,
// to check code meant to run every frame without allocating.

namespace furrow::test {

long AllocationCount();

// Records the call stack of every allocation while on (the first 20,000), and writes them to
// a file, one line each, for scripts/alloc-report to name and group.
void RecordAllocations(bool on);
void WriteRecordedAllocations(const char* path);

}  // namespace furrow::test
