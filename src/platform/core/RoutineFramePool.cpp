#include "platform/core/RoutineFramePool.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Assert.h"

namespace gb {

namespace {

constexpr std::size_t kGrain = 16;                // every block's size is a multiple of this
constexpr std::size_t kLargestPooled = 256;       // larger frames are rare and come from the heap
constexpr std::size_t kSizeClasses = kLargestPooled / kGrain;
constexpr std::size_t kSlabBytes = 16 * 1024;     // aligned to its size: a block finds its slab
constexpr std::size_t kSlabHeader = 64;           // keeps the blocks on cache-line boundaries

class Pool;

struct Slab {
  Pool* pool;
};

struct FreeBlock {
  FreeBlock* next;
};

class Pool {
public:
  void* Allocate(std::size_t sizeClass) {
    ++_liveBlocks;
    if (FreeBlock* block = _free[sizeClass]) {
      _free[sizeClass] = block->next;
      return block;
    }
    Carver& carver = _carvers[sizeClass];
    const std::size_t bytes = (sizeClass + 1) * kGrain;
    if (carver.next + bytes > carver.end) {
      void* memory = std::aligned_alloc(kSlabBytes, kSlabBytes);
      if (!memory) {
        --_liveBlocks;
        throw std::bad_alloc();
      }
      _slabs.push_back(memory);
      static_cast<Slab*>(memory)->pool = this;
      carver.next = static_cast<std::byte*>(memory) + kSlabHeader;
      carver.end = static_cast<std::byte*>(memory) + kSlabBytes;
    }
    void* block = carver.next;
    carver.next += bytes;
    return block;
  }

  /// Returns true when the pool is no longer needed and must be deleted.
  bool Free(void* block, std::size_t sizeClass) {
    GB_ASSERT(_liveBlocks > 0, "a routine frame was freed twice, or into a pool it did not come from");
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = _free[sizeClass];
    _free[sizeClass] = freed;
    --_liveBlocks;
    return _orphaned && _liveBlocks == 0;
  }

  /// Its thread ended. Returns true when the pool is no longer needed and must be deleted.
  bool orphaned() const { return _orphaned; }

  bool Orphan() {
    _orphaned = true;
    return _liveBlocks == 0;
  }

  ~Pool() {
    for (void* slab : _slabs) std::free(slab);
  }

private:
  struct Carver {
    std::byte* next = nullptr;
    std::byte* end = nullptr;
  };
  std::array<FreeBlock*, kSizeClasses> _free{};
  std::array<Carver, kSizeClasses> _carvers{};
  std::vector<void*> _slabs;
  std::size_t _liveBlocks = 0;
  bool _orphaned = false;
};

// A plain pointer (no destructor) so that it can still be read after the thread's cleanup ran,
// as a routine held by a static object is freed after it.
thread_local Pool* t_pool = nullptr;
thread_local bool t_threadEnding = false;

struct PoolCloser {
  ~PoolCloser() {
    t_threadEnding = true;
    if (t_pool && t_pool->Orphan()) delete t_pool;
    t_pool = nullptr;
  }
};
thread_local PoolCloser t_closer;

std::size_t SizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
  if (size == 0 || size > kLargestPooled) return ::operator new(size);
  if (!t_pool) {
    t_pool = new Pool;
    // Touching the closer registers its destructor for this thread. Once it ran (a routine made
    // during exit), nothing will close the new pool: it goes as soon as its blocks are back.
    if (t_threadEnding)
      static_cast<void>(t_pool->Orphan());
    else
      static_cast<void>(&t_closer);
  }
  return t_pool->Allocate(SizeClass(size));
}

void RoutineFramePool::Free(void* block, std::size_t size) {
  if (!block) return;
  if (size == 0 || size > kLargestPooled) {
    ::operator delete(block);  // the unsized form: clang declares the sized one only with -fsized-deallocation
    return;
  }
  const auto slabAddress = reinterpret_cast<std::uintptr_t>(block) & ~(std::uintptr_t{kSlabBytes} - 1);
  Pool* pool = reinterpret_cast<Slab*>(slabAddress)->pool;
  // A pool is its thread's alone until the thread ends: freeing into it from elsewhere races.
  GB_ASSERT(pool == t_pool || pool->orphaned(), "a routine frame was freed on another thread while its own still runs");
  if (pool->Free(block, SizeClass(size))) {
    if (t_pool == pool) t_pool = nullptr;
    delete pool;
  }
}

}  // namespace gb
