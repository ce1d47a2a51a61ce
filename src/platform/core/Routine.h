#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gb {

class Component;
struct LifeToken;

/// The clock a routine's waits are measured against; kept by the engine.
struct FrameClock {
  double time = 0;          ///< game time in seconds (scaled)
  double unscaledTime = 0;  ///< real time in seconds
  int frame = 0;            ///< frame number, 1 for the first frame
  bool endOfFramePassed = false;  ///< the end-of-frame point of `frame` has been reached
};

/// When a suspended routine may resume: in which resumption point and from which frame on,
/// once `ready` says so.
struct WaitCondition {
  enum class Point { AfterUpdate, EndOfFrame };
  Point point = Point::AfterUpdate;
  int notBeforeFrame = 0;
  std::function<bool(const FrameClock&)> ready;
};

struct RoutineState;

/// A routine: a C++20 coroutine started on a component with `Component::StartRoutine`. Inside it,
/// `co_await` one of the waits below, or another `Routine` (which runs to its end first).
class Routine {
public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> parent;  // the routine awaiting this one, if nested

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  /// Awaiting a routine runs it inside the awaiting one and resumes the caller when it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && noexcept { return Awaiter{_handle}; }

  Handle Release() { return std::exchange(_handle, {}); }

private:
  Handle _handle;
};

/// Base of the waits: suspends the routine until the condition `Condition()` builds is met.
template <typename Derived>
struct WaitAwaitable {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled: a time scale of 0 pauses it). Resumes after the frame's
/// updates, no earlier than the next frame.
struct WaitForSeconds : WaitAwaitable<WaitForSeconds> {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  WaitCondition Condition(const FrameClock& now) const;
};

/// Waits `seconds` of real time, ignoring the time scale.
struct WaitForSecondsRealtime : WaitAwaitable<WaitForSecondsRealtime> {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  WaitCondition Condition(const FrameClock& now) const;
};

/// Resumes after the updates of the next frame.
struct NextFrame : WaitAwaitable<NextFrame> {
  WaitCondition Condition(const FrameClock& now) const;
};

/// Resumes at the end of this frame (after rendering, before deferred destruction), or of the next
/// frame when this frame's end has already been reached.
struct EndOfFrame : WaitAwaitable<EndOfFrame> {
  WaitCondition Condition(const FrameClock& now) const;
};

/// Resumes after the updates of the first later frame in which `predicate` is true.
struct WaitUntil : WaitAwaitable<WaitUntil> {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  WaitCondition Condition(const FrameClock& now) const;
};

/// One running routine stack (a root routine and the routines it awaits).
struct RoutineState {
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;
  WaitCondition wait;
  const Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerLife;
  const FrameClock* clock = nullptr;
  bool running = false;
  bool done = false;
  bool stopped = false;
};

/// A weak handle to a started routine.
class RoutineHandle {
public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : _state(std::move(s)) {}
  /// Still waiting or running (not finished, not stopped, owner still there).
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

private:
  friend class RoutineScheduler;
  std::weak_ptr<RoutineState> _state;
};

/// Runs the routines of one engine. Owned by the engine; components reach it through it.
class RoutineScheduler {
public:
  explicit RoutineScheduler(const FrameClock& clock) : _clock(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(const Component& owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAllOf(const Component& owner);
  /// Ends every routine at once (engine shutdown).
  void Clear();
  /// Resumes every routine whose wait is over at `point`.
  void Resume(WaitCondition::Point point);
  std::size_t Count() const { return _routines.size(); }

private:
  void Step(const std::shared_ptr<RoutineState>& state);
  void Finish(RoutineState& state);

  const FrameClock& _clock;
  std::vector<std::shared_ptr<RoutineState>> _routines;
};

template <typename Derived>
void WaitAwaitable<Derived>::await_suspend(Routine::Handle h) const {
  RoutineState* state = h.promise().state;
  state->wait = static_cast<const Derived*>(this)->Condition(*state->clock);
}

}  // namespace gb
