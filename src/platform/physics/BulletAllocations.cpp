#include "platform/physics/BulletAllocations.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#include "platform/core/HeapCount.h"

namespace gb {
namespace {

// Bullet frees and makes small blocks in every step (tree nodes as bodies move between its broad
// phase's trees, pair caches as bodies start and stop touching). Blocks of up to 4 KB go back to
// a free list of their size class on the freeing thread and come from there again: once a fight
// has reached its size, a step takes nothing from the heap. Only a block that no list can give
// is taken from the heap, and counted.
constexpr std::size_t kClasses = 9;        // 16, 32, ... 4096 bytes
constexpr std::size_t kLargest = 16u << (kClasses - 1);
constexpr std::size_t kHeader = 16;        // the size class, in front of the block; keeps 16-byte alignment
constexpr std::size_t kLarge = kClasses;   // the class of blocks that go straight back to the heap

struct FreeBlock {
  FreeBlock* next;
};
thread_local FreeBlock* t_free[kClasses] = {};

std::size_t ClassOf(std::size_t size) {
  std::size_t c = 0;
  for (std::size_t capacity = 16; capacity < size; capacity <<= 1) ++c;
  return c;
}

void* Allocate(std::size_t size) {
  const std::size_t c = size <= kLargest ? ClassOf(size) : kLarge;
  void* block = nullptr;
  if (c != kLarge && t_free[c]) {
    block = t_free[c];
    t_free[c] = t_free[c]->next;
  } else {
    CountHeapAllocation();
    block = std::malloc(kHeader + (c == kLarge ? size : std::size_t{16} << c));
    if (!block) return nullptr;
  }
  *static_cast<std::size_t*>(block) = c;
  return static_cast<char*>(block) + kHeader;
}

void Free(void* p) {
  if (!p) return;
  void* block = static_cast<char*>(p) - kHeader;
  const std::size_t c = *static_cast<std::size_t*>(block);
  if (c == kLarge) {
    std::free(block);
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = t_free[c];
  t_free[c] = free;
}

}  // namespace

void CountBulletAllocations() { btAlignedAllocSetCustom(Allocate, Free); }

}  // namespace gb
