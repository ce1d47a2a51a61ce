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
  promise_type& root = *p.root;
  if (p.parent && !(root.status && root.status->stopped)) {
    // Back to the awaiting routine; its Routine object destroys this frame when it resumes.
    root.leaf = p.parent;
    return p.parent;
  }
  root.done = true;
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
  if (root->status) root->status->stopped = true;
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

RoutineWait WaitForSeconds::Condition(const FrameClock& now) const {
  RoutineWait w;
  w.kind = RoutineWait::Kind::GameTime;
  w.notBeforeFrame = now.frame + 1;
  w.until = now.time + seconds;
  return w;
}

RoutineWait WaitForSecondsRealtime::Condition(const FrameClock& now) const {
  RoutineWait w;
  w.kind = RoutineWait::Kind::RealTime;
  w.notBeforeFrame = now.frame + 1;
  w.until = now.unscaledTime + seconds;
  return w;
}

RoutineWait NextFrame::Condition(const FrameClock& now) const {
  RoutineWait w;
  w.notBeforeFrame = now.frame + 1;
  return w;
}

RoutineWait EndOfFrame::Condition(const FrameClock& now) const {
  RoutineWait w;
  w.point = RoutineWait::Point::EndOfFrame;
  w.notBeforeFrame = now.endOfFramePassed ? now.frame + 1 : now.frame;
  return w;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  // By index: destroying a frame runs the destructors of its locals, which may reach back here.
  for (std::size_t i = 0; i < _routines.size(); ++i) Finish(_routines[i]);
  _routines.clear();
  _hasFinished = false;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_routines.begin(), _routines.end(), [](const Running& r) { return r.root != nullptr; }));
}

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  auto status = std::make_shared<RoutineStatus>();
  Routine::promise_type& p = root.promise();
  p.leaf = root;
  p.clock = &_clock;
  p.status = status.get();
  owner._hasRoutines = true;
  Running r{root, {}, &owner, owner.Life(), status};
  // It runs at once up to its first wait; routines it starts on the way are queued before it.
  Step(root);
  if (Ended(root)) {
    Finish(r);
    return RoutineHandle(std::move(status));
  }
  r.wait = p.wait;
  _routines.push_back(std::move(r));
  return RoutineHandle(std::move(status));
}

void RoutineScheduler::Step(Routine::Handle root) {
  Routine::promise_type& p = root.promise();
  p.status->running = true;
  p.leaf.resume();
  p.status->running = false;
}

void RoutineScheduler::Finish(Running& r) {
  r.status->finished = true;
  if (Routine::Handle root = std::exchange(r.root, {})) root.destroy();
  _hasFinished = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  RoutineStatus* status = handle._status.get();
  if (!status || status->finished) return;
  status->stopped = true;
  if (status->running) return;  // it ends when its own step returns
  for (std::size_t i = 0; i < _routines.size(); ++i)
    if (_routines[i].status.get() == status) {
      Finish(_routines[i]);
      return;
    }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  if (!owner._hasRoutines) return;
  for (std::size_t i = 0; i < _routines.size(); ++i) {
    Running& r = _routines[i];
    if (r.owner != &owner || !r.root) continue;
    r.status->stopped = true;
    if (!r.status->running) Finish(_routines[i]);
  }
}

bool RoutineScheduler::Ready(const RoutineWait& w, RoutineWait::Point point, const FrameClock& clock) {
  if (w.point != point || clock.frame < w.notBeforeFrame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::GameTime: return clock.time >= w.until;
    case RoutineWait::Kind::RealTime: return clock.unscaledTime >= w.until;
    case RoutineWait::Kind::Until: return w.test(w.predicate);
  }
  return true;
}

void RoutineScheduler::Resume(RoutineWait::Point point) {
  // Routines started while resuming others are appended; they already ran up to their first wait.
  // By index throughout: a step may start routines and so move the list.
  const std::size_t count = _routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!_routines[i].root || !Ready(_routines[i].wait, point, _clock)) continue;
    // Destroying or deactivating the owner stops its routines at once, so a live routine's
    // owner is always alive here.
    GB_ASSERT(_routines[i].ownerLife->alive, "a routine outlived its component");
    if (!_routines[i].ownerLife->alive) {
      Finish(_routines[i]);
      continue;
    }
    Routine::Handle root = _routines[i].root;
    Step(root);
    Running& r = _routines[i];
    if (Ended(root))
      Finish(r);
    else
      r.wait = root.promise().wait;
  }
  DropFinished();
}

void RoutineScheduler::DropFinished() {
  if (!_hasFinished) return;
  _hasFinished = false;
  std::erase_if(_routines, [](const Running& r) { return !r.root; });
}

}  // namespace gb
