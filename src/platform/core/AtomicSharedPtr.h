#pragma once

#include <atomic>
#include <memory>

namespace gb {

#if defined(__cpp_lib_atomic_shared_ptr)
/// A shared pointer loaded and replaced atomically.
template <typename T>
using AtomicSharedPtr = std::atomic<std::shared_ptr<T>>;
#else
/// A shared pointer loaded and replaced atomically, for a C++ library without
/// std::atomic<std::shared_ptr> (the web build's): the same members, over the library's atomic
/// free functions for shared pointers.
template <typename T>
class AtomicSharedPtr {
public:
  AtomicSharedPtr() noexcept = default;
  AtomicSharedPtr(std::shared_ptr<T> value) noexcept : _value(std::move(value)) {}  // NOLINT: as std::atomic
  AtomicSharedPtr(const AtomicSharedPtr&) = delete;
  AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

  std::shared_ptr<T> load(std::memory_order order = std::memory_order_seq_cst) const noexcept {
    return std::atomic_load_explicit(&_value, order);
  }
  void store(std::shared_ptr<T> value, std::memory_order order = std::memory_order_seq_cst) noexcept {
    std::atomic_store_explicit(&_value, std::move(value), order);
  }
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired, std::memory_order success,
                             std::memory_order failure) noexcept {
    return std::atomic_compare_exchange_weak_explicit(&_value, &expected, std::move(desired), success, failure);
  }
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired,
                             std::memory_order order = std::memory_order_seq_cst) noexcept {
    return std::atomic_compare_exchange_weak_explicit(&_value, &expected, std::move(desired), order, order);
  }

private:
  std::shared_ptr<T> _value;
};
#endif

}  // namespace gb
