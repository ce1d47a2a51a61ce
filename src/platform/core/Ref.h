#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace gb {

/// A weak handle to an engine object. Tests false from the moment the target is destroyed, so
/// "the object no longer exists" is always a safe question to ask.
template <typename T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _target(target), _life(target ? target->Life() : nullptr) {}  // NOLINT: implicit by design
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  /// The target, or nullptr once it is destroyed.
  T* Get() const { return (_life && _life->alive) ? _target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  /// Same target (destroyed targets compare equal to null).
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
  T* _target = nullptr;
  std::shared_ptr<LifeToken> _life;
};

/// A weak handle to an interface of an engine object (a component that implements it): like
/// `Ref`, it tests false from the moment the object is destroyed.
template <typename I>
class InterfaceRef {
public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  InterfaceRef(I* target) : _object(dynamic_cast<Object*>(target)), _target(target) {}  // NOLINT: implicit by design

  /// The target, or nullptr once its object is destroyed (or when it belongs to no object).
  I* Get() const { return _object ? _target : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  I* operator->() const { return Get(); }
  I& operator*() const { return *Get(); }

private:
  Ref<Object> _object;
  I* _target = nullptr;
};

}  // namespace gb
