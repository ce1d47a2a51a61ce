#pragma once

#include <cstddef>

namespace gb {

/// Where routine frames live: blocks of a few sizes carved in order from large slabs, one pool a
/// thread. A frame is resumed every frame it waits, and a thousand frames from the general heap
/// sit apart (between their headers and whatever was allocated in between, such as their
/// statuses); carved in order they lie side by side, and a pass over them stays in the fastest
/// cache. Freed blocks are reused by the next frame of their size. Frames larger than the biggest
/// size come from the general heap.
class RoutineFramePool {
public:
  static void* Allocate(std::size_t size);
  /// `size` is the one given to `Allocate`. May be called after the allocating thread ended: the
  /// pool outlives its thread until its last block is back.
  static void Free(void* block, std::size_t size);
};

}  // namespace gb
