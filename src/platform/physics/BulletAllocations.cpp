#include "platform/physics/BulletAllocations.h"

#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

#include "platform/core/HeapCount.h"

namespace gb {
namespace {
void* CountedAllocate(std::size_t size) {
  CountHeapAllocation();
  return std::malloc(size);
}
void Free(void* p) { std::free(p); }
}  // namespace

void CountBulletAllocations() { btAlignedAllocSetCustom(CountedAllocate, Free); }

}  // namespace gb
