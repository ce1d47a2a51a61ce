#include "platform/core/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace gb {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  promise_type& top = *p.root;
  if (p.parent && !top.stopped) {
    // Back to the awaiting routine; its Routine object destroys this frame when it resumes.
    top.leaf = p.parent;
    return p.parent;
  }
  top.done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // A failing routine must not take the frame loop down: log it and end the whole stack.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed with an unknown exception");
  }
  root->stopped = true;  // the scheduler passes it on to the status when it finishes the stack
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
  promise_type& root = *parent.promise().root;
  child.promise().root = &root;
  child.promise().parent = parent;
  root.leaf = child;
  return child;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  // By index: destroying a frame runs the destructors of its locals, which may reach back here.
  for (RoutineList* list : {&_routines, &_incoming}) {
    for (std::size_t i = 0; i < list->running.size(); ++i) {
      const std::shared_ptr<RoutineStatus> status = list->statuses[i];
      Finish(list->running[i], *status);
    }
    list->Clear();
  }
  _endOfFrameWaits = 0;
  _hasFinished = false;
}

std::size_t RoutineScheduler::Count() const {
  auto live = [](const Running& r) { return r.root != nullptr; };
  return static_cast<std::size_t>(std::count_if(_routines.running.begin(), _routines.running.end(), live) +
                                  std::count_if(_incoming.running.begin(), _incoming.running.end(), live));
}

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  auto status = std::make_shared<RoutineStatus>();
  Routine::promise_type& p = root.promise();
  p.leaf = root;
  status->owner = &owner;
  status->ownerLife = owner.Life();
  status->root = &p;
  owner._hasRoutines = true;
  Running r{root, {}, status->ownerLife.get()};
  // It runs at once up to its first wait; routines it starts on the way are queued before it.
  // It may be started inside another routine's step (of this engine or another one), which
  // finds the step as it left it.
  const RoutineStep outer = std::exchange(g_routineStep, RoutineStep{&_clock, nullptr});
  Step(root, r.wait);
  g_routineStep = outer;
  if (Ended(root)) {
    r.wait = {};
    Finish(r, *status);
  } else {
    if (r.wait.point == RoutineWait::Point::EndOfFrame) ++_endOfFrameWaits;
    (_resuming ? _incoming : _routines).Add(r, status);
  }
  return RoutineHandle(std::move(status));
}

inline void RoutineScheduler::Step(Routine::Handle root, RoutineWait& wait) {
  Routine::promise_type& p = root.promise();
  g_routineStep.wait = &wait;
  p.stepping = true;
  p.leaf.resume();
  p.stepping = false;
}

void RoutineScheduler::Finish(Running& r, RoutineStatus& status) {
  Routine::Handle root = std::exchange(r.root, {});
  if (!root) return;
  if (r.wait.point == RoutineWait::Point::EndOfFrame) --_endOfFrameWaits;
  if (root.promise().stopped) status.stopped = true;  // a failure ends the stack from inside
  status.finished = true;
  status.root = nullptr;
  status.ownerLife.reset();
  root.destroy();
  _hasFinished = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  RoutineStatus* status = handle._status.get();
  if (!status || status->finished) return;
  status->stopped = true;
  status->root->stopped = true;
  if (status->root->stepping) return;  // it ends when its own step returns
  for (RoutineList* list : {&_routines, &_incoming})
    for (std::size_t i = 0; i < list->running.size(); ++i)
      if (list->statuses[i].get() == status) {
        Finish(list->running[i], *status);
        return;
      }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  if (!owner._hasRoutines) return;
  // By index: finishing a routine destroys its locals, whose destructors may start others.
  for (RoutineList* list : {&_routines, &_incoming})
    for (std::size_t i = 0; i < list->running.size(); ++i) {
      Running& r = list->running[i];
      if (!r.root) continue;
      const std::shared_ptr<RoutineStatus> status = list->statuses[i];
      if (status->owner != &owner) continue;
      status->stopped = true;
      Routine::promise_type& p = r.root.promise();
      p.stopped = true;
      if (!p.stepping) Finish(r, *status);
    }
}

namespace {

inline bool Ready(const RoutineWait& w, RoutineWait::Point point, const FrameClock& clock) {
  if (w.point != point || clock.frame < w.notBeforeFrame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::GameTime: return clock.time >= w.until;
    case RoutineWait::Kind::RealTime: return clock.unscaledTime >= w.until;
    case RoutineWait::Kind::Until: return w.test(w.predicate);
  }
  return true;
}

}  // namespace

void RoutineScheduler::Resume(RoutineWait::Point point) {
  if (point == RoutineWait::Point::EndOfFrame && _endOfFrameWaits == 0) return;
  // Routines started during the pass already ran up to their first wait; they join at its end.
  _resuming = true;
  // The clock stands still during a pass; a copy spares reading it again after every resume.
  const FrameClock now = _clock;
  const RoutineStep outer = std::exchange(g_routineStep, RoutineStep{&_clock, nullptr});
  for (std::size_t i = 0, n = _routines.running.size(); i < n; ++i) {
    Running& r = _routines.running[i];
    if (!r.root || !Ready(r.wait, point, now)) continue;
    // Destroying or deactivating the owner stops its routines at once, so a live routine's
    // owner is always alive here.
    GB_ASSERT(r.ownerLife->alive, "a routine outlived its component");
    if (!r.ownerLife->alive) {
      Finish(r, *_routines.statuses[i]);
      continue;
    }
    if (r.wait.point == RoutineWait::Point::EndOfFrame) --_endOfFrameWaits;
    const Routine::Handle root = r.root;
    Step(root, r.wait);
    if (Ended(root)) {
      r.wait = {};
      Finish(r, *_routines.statuses[i]);
    } else if (r.wait.point == RoutineWait::Point::EndOfFrame) {
      ++_endOfFrameWaits;
    }
  }
  g_routineStep = outer;
  _resuming = false;
  DropFinished();
  if (!_incoming.running.empty()) {
    for (std::size_t i = 0; i < _incoming.running.size(); ++i)
      if (_incoming.running[i].root) _routines.Add(_incoming.running[i], std::move(_incoming.statuses[i]));
    _incoming.Clear();
  }
}

void RoutineScheduler::DropFinished() {
  if (!_hasFinished) return;
  _hasFinished = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _routines.running.size(); ++i) {
    if (!_routines.running[i].root) continue;
    _routines.running[kept] = _routines.running[i];
    _routines.statuses[kept] = std::move(_routines.statuses[i]);
    ++kept;
  }
  _routines.running.resize(kept);
  _routines.statuses.resize(kept);
}

}  // namespace gb
