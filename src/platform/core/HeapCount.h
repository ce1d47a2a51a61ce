#pragma once

namespace gb {

/// Heap allocations counted on the calling thread. A program that wants them counted replaces its
/// allocation functions with ones that call `CountHeapAllocation` (the game's executable does, as
/// do the test programs that measure allocations) and says so with `SetHeapAllocationsCounted`;
/// elsewhere the count stays 0 and `HeapAllocationsCounted` is false.
void CountHeapAllocation() noexcept;
long ThreadHeapAllocations() noexcept;
bool HeapAllocationsCounted() noexcept;
void SetHeapAllocationsCounted() noexcept;

}  // namespace gb
