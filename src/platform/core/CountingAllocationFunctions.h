#pragma once

// Replaces the program's global allocation functions (every form: arrays, aligned, nothrow) with
// ones that count each allocation on its thread (`gb::CountHeapAllocation`) and then call the
// program's own tally, if it set one. Include it in exactly one source file of a program, and only
// in programs that count their allocations: the game's executable (app/CountingAllocation.h) and
// the test programs that measure them (tests/support/CountingAllocator.h). The sanitizers' own
// checks of new and delete are lost where it is included.

#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/core/HeapCount.h"

namespace gb::counting {

/// Called after every counted allocation, on the allocating thread, when set (before main).
inline void (*tally)() noexcept = nullptr;

inline void Count() noexcept {
  CountHeapAllocation();
  if (tally) tally();
}

inline void* Allocate(std::size_t size) {
  Count();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count();
  auto a = static_cast<std::size_t>(alignment);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace gb::counting

// The replacements take their memory from malloc, so free is the matching release; GCC cannot
// see that through them and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return gb::counting::Allocate(size); }
void* operator new[](std::size_t size) { return gb::counting::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return gb::counting::AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return gb::counting::AllocateAligned(size, a); }
// The library's temporary buffers ask for memory without exceptions; they must count and pair too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return gb::counting::Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return gb::counting::AllocateAligned(size, a);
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
