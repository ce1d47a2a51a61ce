#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/RoutineFramePool.h"

#include "support/Threads.h"

namespace gb {
namespace {

TEST(RoutineFramePool, BlocksOfOneSizeLieSideBySideApartAndAreReusedOnceFreed) {
  constexpr std::size_t kSize = 200;  // a size no routine of the other tests has: no reused blocks
  std::vector<void*> blocks;
  for (int i = 0; i < 200; ++i) {  // more than one slab's worth
    blocks.push_back(RoutineFramePool::Allocate(kSize));
    std::memset(blocks.back(), 0xAB, kSize);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % 16, 0u) << "frames need the heap's alignment";
  }
  EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
  int adjacent = 0;
  for (std::size_t i = 1; i < blocks.size(); ++i)
    if (static_cast<std::byte*>(blocks[i]) == static_cast<std::byte*>(blocks[i - 1]) + 208) ++adjacent;
  EXPECT_GE(adjacent, 197) << "consecutive frames must be contiguous but at slab ends";

  void* freed = blocks[100];
  RoutineFramePool::Free(freed, kSize);
  blocks[100] = RoutineFramePool::Allocate(kSize);
  EXPECT_EQ(blocks[100], freed);

  void* large = RoutineFramePool::Allocate(4096);  // beyond the pooled sizes: the general heap
  std::memset(large, 0, 4096);
  RoutineFramePool::Free(large, 4096);
  for (void* b : blocks) RoutineFramePool::Free(b, kSize);
}

TEST(RoutineFramePool, ABlockMayBeFreedAfterItsThreadEnded) {
  GB_SKIP_WITHOUT_THREADS();
  void* kept = nullptr;
  std::thread([&] {
    void* dropped = RoutineFramePool::Allocate(64);
    kept = RoutineFramePool::Allocate(64);
    RoutineFramePool::Free(dropped, 64);
  }).join();
  ASSERT_NE(kept, nullptr);
  std::memset(kept, 0, 64);  // the ended thread's pool is still there for it
  RoutineFramePool::Free(kept, 64);  // and goes with it (the sanitizer build sees a leak or a bad free)
}

}  // namespace
}  // namespace gb
