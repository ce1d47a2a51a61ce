/*
 * Keeps a plain tally per thread, so counting needs no lock, beside one process-wide flag whose
 * relaxed atomic access orders no other memory.
 */
#include "platform/core/HeapCount.h"

#include <atomic>

namespace gb {
namespace {
thread_local long t_heapAllocations = 0;
std::atomic<bool> g_counted{false};
}  // namespace

void CountHeapAllocation() noexcept { ++t_heapAllocations; }
long ThreadHeapAllocations() noexcept { return t_heapAllocations; }
bool HeapAllocationsCounted() noexcept { return g_counted.load(std::memory_order_relaxed); }
void SetHeapAllocationsCounted() noexcept { g_counted.store(true, std::memory_order_relaxed); }

}  // namespace gb
