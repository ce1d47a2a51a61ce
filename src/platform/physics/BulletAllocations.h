#pragma once

namespace gb {

/// Bullet's own allocations (its arrays and pools) count as heap allocations of the calling
/// thread (`CountHeapAllocation`) from now on. For programs that count their allocations.
void CountBulletAllocations();

}  // namespace gb
