#pragma once
// Counts global operator new calls in the test binary that links support/AllocationCounter.cpp,
// to check code meant to run every frame without allocating.

namespace furrow::test {

long AllocationCount();

}  // namespace furrow::test
