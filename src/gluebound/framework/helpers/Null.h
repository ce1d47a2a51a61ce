#pragma once

#include "platform/core/Ref.h"

namespace gluebound {

/// Plain null tests, for plain pointers and for handles, which also test null once their target
/// is destroyed.
class Null {
public:
  Null() = delete;

  template <typename T>
  static bool Is(const T* pointer) {
    return pointer == nullptr;
  }
  template <typename T>
  static bool Is(const gb::Ref<T>& handle) {
    return !handle;
  }
  template <typename T>
  static bool IsNot(const T* pointer) {
    return pointer != nullptr;
  }
  template <typename T>
  static bool IsNot(const gb::Ref<T>& handle) {
    return static_cast<bool>(handle);
  }
};

}  // namespace gluebound
