#pragma once

// Counts the heap allocations of one test or benchmark program, to show that a hot path allocates
// nothing. It replaces the program's global allocation functions (every form: arrays, aligned,
// nothrow): include it in exactly one source file of the program, and only in programs that
// measure allocations (the sanitizers' own checks of new and delete are lost where it is included).

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/core/HeapCount.h"

namespace gb::test {

/// Allocations made through operator new, on any thread, and through `CountedBulletAlloc`.
inline std::atomic<long> g_allocations{0};
/// The same, made by the calling thread only: another thread's work (the save writer's) is not
/// its frame's.
inline thread_local long t_allocations = 0;

inline void CountAllocation() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++t_allocations;
  gb::CountHeapAllocation();
}
// The engine's own count (the run report's allocating frames) runs from the same functions.
inline const bool g_engineCounts = (gb::SetHeapAllocationsCounted(), true);

/// Allocation functions for Bullet's `btAlignedAllocSetCustom`, so that its own allocations count.
inline void* CountedBulletAlloc(std::size_t size) {
  CountAllocation();
  return std::malloc(size);
}
inline void BulletFree(void* p) { std::free(p); }

inline void* CountedAllocate(std::size_t size) {
  CountAllocation();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

inline void* CountedAllocateAligned(std::size_t size, std::align_val_t alignment) {
  CountAllocation();
  auto a = static_cast<std::size_t>(alignment);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace gb::test

// The replacements take their memory from malloc, so free is the matching release; GCC cannot
// see that through them and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return gb::test::CountedAllocate(size); }
void* operator new[](std::size_t size) { return gb::test::CountedAllocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return gb::test::CountedAllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return gb::test::CountedAllocateAligned(size, a); }
// The library's temporary buffers ask for memory without exceptions; they must count and pair too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return gb::test::CountedAllocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return gb::test::CountedAllocateAligned(size, a);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t& tag) noexcept {
  return operator new(size, a, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
