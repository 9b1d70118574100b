#pragma once
// Counts global operator new calls in this test binary, to check code meant to run per
// frame without allocating.
#include <cstddef>

namespace furrow::test {

long AllocationCount();

}  // namespace furrow::test
