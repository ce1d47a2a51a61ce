#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/RoutineFramePool.h"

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

/// What a suspended routine waits for, as plain data: the scheduler tests it without calling
/// anything but a `WaitUntil` predicate, and nothing is allocated per wait.
struct RoutineWait {
  enum class Point : std::uint8_t { AfterUpdate, EndOfFrame };
  enum class Kind : std::uint8_t {
    Frame,     ///< the frame `notBeforeFrame` has come
    GameTime,  ///< ... and game time reached `until`
    RealTime,  ///< ... and real time reached `until`
    Until,     ///< ... and `test(predicate)` holds
  };
  Point point = Point::AfterUpdate;
  Kind kind = Kind::Frame;
  int notBeforeFrame = 0;
  union {
    double until = 0;                // GameTime, RealTime
    const void* predicate;           // Until: lives in the suspended coroutine's frame
  };
  bool (*test)(const void*) = nullptr;  // Until

  static RoutineWait At(Point point, Kind kind, int notBeforeFrame, double until = 0) {
    RoutineWait w;
    w.point = point;
    w.kind = kind;
    w.notBeforeFrame = notBeforeFrame;
    w.until = until;
    return w;
  }
};

struct RoutineStatus;

/// The routine being resumed right now: the clock its waits are measured against and where the
/// wait it suspends on goes. Routines run one at a time on the engine's thread, so this one place
/// serves all of them, and a wait is stored without a walk through the stack's promises.
struct RoutineStep {
  const FrameClock* clock = nullptr;
  RoutineWait* wait = nullptr;
};
inline RoutineStep g_routineStep;

/// A routine: a C++20 coroutine started on a component with `Component::StartRoutine`. Inside it,
/// `co_await` one of the waits below, or another `Routine` (which runs to its end first).
class Routine {
public:
  struct promise_type {
    // Every routine of one stack points at the stack's first one, which keeps the stack's
    // bookkeeping: the routine to resume and how it ended. The frame holds only what a resume
    // touches; the routine's status and owner stay with the scheduler, so that frames stay small
    // and a thousand of them fit in the fastest cache.
    promise_type* root = this;
    std::coroutine_handle<promise_type> leaf;    // root only: the innermost running routine
    std::coroutine_handle<promise_type> parent;  // the routine awaiting this one, if nested
    bool done = false;                           // root only: the stack ran to its end
    bool stopped = false;                        // root only: stopped or failed
    bool stepping = false;                       // root only: inside its own step right now

    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) { RoutineFramePool::Free(frame, size); }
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

/// Base of the waits: suspends the routine with the wait `Condition()` describes.
template <typename Derived>
struct WaitAwaitable {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle) const {
    *g_routineStep.wait = static_cast<const Derived*>(this)->Condition(*g_routineStep.clock);
  }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled: a time scale of 0 pauses it). Resumes after the frame's
/// updates, no earlier than the next frame.
struct WaitForSeconds : WaitAwaitable<WaitForSeconds> {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  RoutineWait Condition(const FrameClock& now) const {
    return RoutineWait::At(RoutineWait::Point::AfterUpdate, RoutineWait::Kind::GameTime, now.frame + 1, now.time + seconds);
  }
};

/// Waits `seconds` of real time, ignoring the time scale.
struct WaitForSecondsRealtime : WaitAwaitable<WaitForSecondsRealtime> {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  RoutineWait Condition(const FrameClock& now) const {
    return RoutineWait::At(RoutineWait::Point::AfterUpdate, RoutineWait::Kind::RealTime, now.frame + 1,
                           now.unscaledTime + seconds);
  }
};

/// Resumes after the updates of the next frame.
struct NextFrame : WaitAwaitable<NextFrame> {
  RoutineWait Condition(const FrameClock& now) const {
    return RoutineWait::At(RoutineWait::Point::AfterUpdate, RoutineWait::Kind::Frame, now.frame + 1);
  }
};

/// Resumes at the end of this frame (after rendering, before deferred destruction), or of the next
/// frame when this frame's end has already been reached.
struct EndOfFrame : WaitAwaitable<EndOfFrame> {
  RoutineWait Condition(const FrameClock& now) const {
    return RoutineWait::At(RoutineWait::Point::EndOfFrame, RoutineWait::Kind::Frame,
                           now.endOfFramePassed ? now.frame + 1 : now.frame);
  }
};

/// Resumes after the updates of the first later frame in which `predicate()` is true. The
/// predicate is kept in the waiting routine itself and asked in place, never copied.
template <typename Predicate>
struct WaitUntil : WaitAwaitable<WaitUntil<Predicate>> {
  explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
  Predicate predicate;
  RoutineWait Condition(const FrameClock& now) const {
    RoutineWait w = RoutineWait::At(RoutineWait::Point::AfterUpdate, RoutineWait::Kind::Until, now.frame + 1);
    w.predicate = &predicate;
    w.test = [](const void* p) { return static_cast<bool>((*static_cast<const Predicate*>(p))()); };
    return w;
  }
};
template <typename Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

/// What a routine's handles see, and its owner. Touched when a routine starts, stops or ends,
/// never per resume.
struct RoutineStatus {
  Routine::promise_type* root = nullptr;  ///< while its frames exist
  bool stopped = false;   ///< stopped (by handle, owner or a failure)
  bool finished = false;  ///< its frames are gone
  const Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerLife;  ///< while its frames exist
};

/// A weak handle to a started routine.
class RoutineHandle {
public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineStatus> s) : _status(std::move(s)) {}
  /// Still waiting or running (not finished, not stopped, owner still there).
  bool IsRunning() const { return _status && !_status->stopped && !_status->finished; }
  explicit operator bool() const { return IsRunning(); }

private:
  friend class RoutineScheduler;
  std::shared_ptr<RoutineStatus> _status;
};

/// Runs the routines of one engine. Owned by the engine; components reach it through it.
/// Routines are kept by value in start order and resumed in that order.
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
  void Resume(RoutineWait::Point point);
  /// Routines started and not yet ended.
  std::size_t Count() const;

private:
  // Only what a pass reads; the rest (owner, status) is kept beside it, in the same order.
  struct Running {
    Routine::Handle root;  // null once finished
    RoutineWait wait;
    const LifeToken* ownerLife;  // kept alive by the status
  };
  struct RoutineList {
    std::vector<Running> running;
    std::vector<std::shared_ptr<RoutineStatus>> statuses;
    void Add(Running r, std::shared_ptr<RoutineStatus> status) {
      running.push_back(r);
      statuses.push_back(std::move(status));
    }
    void Clear() {
      running.clear();
      statuses.clear();
    }
  };
  /// Resumes the stack up to its next wait, which it writes to `wait`; `g_routineStep.clock`
  /// must point at the clock.
  void Step(Routine::Handle root, RoutineWait& wait);
  static bool Ended(Routine::Handle root) { return root.promise().done || root.promise().stopped; }
  void Finish(Running& r, RoutineStatus& status);
  void DropFinished();

  const FrameClock& _clock;
  RoutineList _routines;
  // Started while a pass runs: kept aside until it ends, so that `_routines` stays put while
  // steps write their waits into it.
  RoutineList _incoming;
  bool _resuming = false;
  std::size_t _endOfFrameWaits = 0;  // the end-of-frame pass is skipped when nobody waits there
  bool _hasFinished = false;
};

}  // namespace gb
