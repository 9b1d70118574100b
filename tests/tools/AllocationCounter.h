#pragma once
// Counts global operator new calls in this test binary.

namespace furrow::test {

long AllocationCount();

}  // namespace furrow::test
