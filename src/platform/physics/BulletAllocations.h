#pragma once

namespace gb {

/// From now on Bullet's own allocations (its arrays, tree nodes and pair caches) recycle their
/// small blocks, and what they take from the heap counts as heap allocations of the calling
/// thread (`CountHeapAllocation`). For the game's executable, before any physics world is made:
/// blocks made before cannot be given back through it.
void CountBulletAllocations();

}  // namespace gb
