// Heap allocations made by steady frames of the real game, counted by replacing the global
// allocation functions of this test program only.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TempAssetRoot.h"

namespace {

// Only the thread that asked counts: other threads' work is not the frame's.
std::atomic<long> g_allocations{0};
thread_local bool t_counting = false;

void* Allocate(std::size_t size) {
  if (t_counting) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (t_counting) g_allocations.fetch_add(1, std::memory_order_relaxed);
  auto a = static_cast<std::size_t>(alignment);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
// The library's temporary buffers ask for memory without exceptions; they must count and pair too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, a);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t& tag) noexcept {
  return operator new(size, a, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace gluebound {
namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kCountedFrames = 600;

// Runs the shipped game headless and counts the allocations of the frames after the warm-up,
// from the end of one frame to the end of the frame `kCountedFrames` later.
long AllocationsOfSteadyFrames(bool play) {
  gb::test::TempAssetRoot scratch;
  RunOptions o;
  o.headless = true;
  o.frames = kWarmUpFrames + kCountedFrames + 1;
  o.assetsDir = GLUEBOUND_SOURCE_DIR "/assets";
  o.dataDir = scratch.path() + "/data";
  o.autoBegin = play;
  App app(o);
  long counted = -1;
  app.engine().AddPhaseHandler(gb::FramePhase::FrameEnd, [&] {
    const int frame = app.engine().time().frameCount;
    if (frame == kWarmUpFrames) {
      g_allocations = 0;
      t_counting = true;
    } else if (frame == kWarmUpFrames + kCountedFrames) {
      t_counting = false;
      counted = g_allocations;
    }
  });
  EXPECT_EQ(app.Run(), 0);
  t_counting = false;
  return counted;
}

TEST(SteadyFrames, TheStartMenuAndPlayAllocateNothing) {
  gb::LogCapture quiet;
  EXPECT_EQ(AllocationsOfSteadyFrames(/*play=*/false), 0) << "start menu";
  EXPECT_EQ(AllocationsOfSteadyFrames(/*play=*/true), 0) << "play (--auto-begin)";
}

}  // namespace
}  // namespace gluebound
