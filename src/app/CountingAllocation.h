#pragma once

// The game's executable counts its heap allocations per thread (gb::CountHeapAllocation), so that
// the run report can say which frames allocated. Include this in main.cpp only: it replaces the
// program's global allocation functions (every form: arrays, aligned, nothrow) and Bullet's.
// Under the address sanitizer nothing is replaced (its own checks of new and delete stay).

#if !defined(__SANITIZE_ADDRESS__)

#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/core/HeapCount.h"
#include "platform/physics/BulletAllocations.h"

namespace gluebound::counting {

inline void* Allocate(std::size_t size) {
  gb::CountHeapAllocation();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  gb::CountHeapAllocation();
  auto a = static_cast<std::size_t>(alignment);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

// Before main: from the first allocation on, every one counts.
inline const bool installed = [] {
  gb::CountBulletAllocations();
  gb::SetHeapAllocationsCounted();
  return true;
}();

}  // namespace gluebound::counting

// The replacements take their memory from malloc, so free is the matching release; GCC cannot
// see that through them and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return gluebound::counting::Allocate(size); }
void* operator new[](std::size_t size) { return gluebound::counting::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return gluebound::counting::AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return gluebound::counting::AllocateAligned(size, a); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return gluebound::counting::Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return gluebound::counting::AllocateAligned(size, a);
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

#endif
