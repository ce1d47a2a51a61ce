/*
 * Lets coroutine code use one include whichever C++ library it is built with. In the fallback, a
 * handle is one pointer to a coroutine frame: the untyped handle resumes and destroys through it,
 * and the typed one adds the way between frame and promise. The suspend types are the ready-made
 * awaiters a promise can return.
 */
#pragma once

// The standard's coroutine names. A C++ library without <coroutine> (the web build's) gets them
// here, over the compiler's coroutine built-ins, which is all the standard header holds.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <functional>

namespace std {

// The compiler looks here for the promise of a coroutine returning Result, so Result must have a
// nested promise_type.
template <typename Result, typename... Args>
struct coroutine_traits {
  using promise_type = typename Result::promise_type;
};

template <typename Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
  constexpr coroutine_handle() noexcept = default;
  constexpr coroutine_handle(std::nullptr_t) noexcept {}
  static coroutine_handle from_address(void* address) noexcept {
    coroutine_handle h;
    h._frame = address;
    return h;
  }
  constexpr void* address() const noexcept { return _frame; }
  constexpr explicit operator bool() const noexcept { return _frame != nullptr; }
  // Valid only for a suspended coroutine, so never on a null handle.
  bool done() const { return __builtin_coro_done(_frame); }
  void operator()() const { resume(); }
  void resume() const { __builtin_coro_resume(_frame); }
  // Handles do not own the frame: copies share it, and all of them dangle after this.
  void destroy() const { __builtin_coro_destroy(_frame); }
  friend constexpr bool operator==(coroutine_handle a, coroutine_handle b) noexcept { return a._frame == b._frame; }

protected:
  void* _frame = nullptr;
};

template <typename Promise>
struct coroutine_handle : coroutine_handle<void> {
  constexpr coroutine_handle() noexcept = default;
  constexpr coroutine_handle(std::nullptr_t) noexcept {}
  static coroutine_handle from_address(void* address) noexcept {
    coroutine_handle h;
    h._frame = address;
    return h;
  }
  static coroutine_handle from_promise(Promise& promise) noexcept {
    coroutine_handle h;
    // The last argument picks the direction: true goes from promise to frame, false in promise()
    // from frame to promise. Both must pass the same alignment, which sets the distance between
    // the two.
    h._frame = __builtin_coro_promise(&promise, alignof(Promise), true);
    return h;
  }
  Promise& promise() const { return *static_cast<Promise*>(__builtin_coro_promise(_frame, alignof(Promise), false)); }
};

struct noop_coroutine_promise {};

template <>
struct coroutine_handle<noop_coroutine_promise> : coroutine_handle<void> {
  // The frame is a real one, so this handle tests true, unlike a null handle, and can be resumed
  // harmlessly.
  coroutine_handle() noexcept { _frame = __builtin_coro_noop(); }
  constexpr bool done() const noexcept { return false; }
  void resume() const noexcept {}
  void destroy() const noexcept {}
};
using noop_coroutine_handle = coroutine_handle<noop_coroutine_promise>;
inline noop_coroutine_handle noop_coroutine() noexcept { return {}; }

// Not being ready makes the coroutine suspend, and a void await_suspend returns control to whoever
// called or resumed it.
struct suspend_always {
  constexpr bool await_ready() const noexcept { return false; }
  constexpr void await_suspend(coroutine_handle<>) const noexcept {}
  constexpr void await_resume() const noexcept {}
};
struct suspend_never {
  constexpr bool await_ready() const noexcept { return true; }
  constexpr void await_suspend(coroutine_handle<>) const noexcept {}
  constexpr void await_resume() const noexcept {}
};

// Hashes the frame address, which is also what equality compares, so equal handles hash alike.
template <typename Promise>
struct hash<coroutine_handle<Promise>> {
  std::size_t operator()(const coroutine_handle<Promise>& h) const noexcept { return hash<void*>()(h.address()); }
};

}  // namespace std
#endif
