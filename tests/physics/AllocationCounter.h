#pragma once
// Counts global operator new calls in this test binary (the physics library's own
// allocations are counted by PhysicsSystem::NativeAllocationCount).

namespace furrow::test {

long AllocationCount();

}  // namespace furrow::test
