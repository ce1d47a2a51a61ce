#pragma once

// Counts the heap allocations of one test or benchmark program, to show that a hot path allocates
// nothing. It replaces the program's global operator new and delete: include it in exactly one
// source file of the program, and only in programs that measure allocations (the sanitizers'
// own checks of new and delete are lost where it is included).

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace gb::test {

/// Allocations made through operator new, on any thread, and through `CountedBulletAlloc`.
inline std::atomic<long> g_allocations{0};

/// Allocation functions for Bullet's `btAlignedAllocSetCustom`, so that its own allocations count.
inline void* CountedBulletAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
inline void BulletFree(void* p) { std::free(p); }

}  // namespace gb::test

// operator new below takes its memory from malloc, so free is the matching release; GCC cannot
// see that through the replacement and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gb::test::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  gb::test::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
