#pragma once

// The game's executable counts its heap allocations per thread (gb::CountHeapAllocation), so that
// the run report can say which frames allocated. Include this in main.cpp only: it replaces the
// program's global allocation functions (platform/core/CountingAllocationFunctions.h) and Bullet's.
// Under the address sanitizer nothing is replaced (its own checks of new and delete stay).

#if !defined(__SANITIZE_ADDRESS__)

#include "platform/core/CountingAllocationFunctions.h"
#include "platform/core/HeapCount.h"
#include "platform/physics/BulletAllocations.h"

namespace gluebound::counting {

// Before main: from the first allocation on, every one counts.
inline const bool installed = [] {
  gb::CountBulletAllocations();
  gb::SetHeapAllocationsCounted();
  return true;
}();

}  // namespace gluebound::counting

#endif
