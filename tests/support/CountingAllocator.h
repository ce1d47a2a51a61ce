#pragma once

// Counts the heap allocations of one test or benchmark program, to show that a hot path allocates
// nothing. It replaces the program's global allocation functions
// (platform/core/CountingAllocationFunctions.h): include it in exactly one source file of the
// program, and only in programs that measure allocations (the sanitizers' own checks of new and
// delete are lost where it is included).

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include "platform/core/CountingAllocationFunctions.h"
#include "platform/core/HeapCount.h"

namespace gb::test {

/// Allocations made through operator new, on any thread, and through `CountedBulletAlloc`.
inline std::atomic<long> g_allocations{0};
/// The same, made by the calling thread only: another thread's work (the save writer's) is not
/// its frame's.
inline thread_local long t_allocations = 0;

inline void TallyAllocation() noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++t_allocations;
}
// The engine's own count (the run report's allocating frames) runs from the same functions.
inline const bool g_counts = (gb::counting::tally = &TallyAllocation, gb::SetHeapAllocationsCounted(), true);

/// Allocation functions for Bullet's `btAlignedAllocSetCustom`, so that its own allocations count.
inline void* CountedBulletAlloc(std::size_t size) {
  gb::counting::Count();
  return std::malloc(size);
}
inline void BulletFree(void* p) { std::free(p); }

}  // namespace gb::test
