#include "platform/core/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace gb {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.parent && !p.state->stopped) {
    // Back to the awaiting routine; its Routine object destroys this frame when it resumes.
    p.state->leaf = p.parent;
    return p.parent;
  }
  p.state->done = true;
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
  if (state) state->stopped = true;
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
  RoutineState* state = parent.promise().state;
  child.promise().state = state;
  child.promise().parent = parent;
  state->leaf = child;
  return child;
}

WaitCondition WaitForSeconds::Condition(const FrameClock& now) const {
  double until = now.time + seconds;
  return {WaitCondition::Point::AfterUpdate, now.frame + 1, [until](const FrameClock& c) { return c.time >= until; }};
}

WaitCondition WaitForSecondsRealtime::Condition(const FrameClock& now) const {
  double until = now.unscaledTime + seconds;
  return {WaitCondition::Point::AfterUpdate, now.frame + 1,
          [until](const FrameClock& c) { return c.unscaledTime >= until; }};
}

WaitCondition NextFrame::Condition(const FrameClock& now) const {
  return {WaitCondition::Point::AfterUpdate, now.frame + 1, nullptr};
}

WaitCondition EndOfFrame::Condition(const FrameClock& now) const {
  return {WaitCondition::Point::EndOfFrame, now.endOfFramePassed ? now.frame + 1 : now.frame, nullptr};
}

WaitCondition WaitUntil::Condition(const FrameClock& now) const {
  auto p = predicate;
  return {WaitCondition::Point::AfterUpdate, now.frame + 1, [p](const FrameClock&) { return p(); }};
}

bool RoutineHandle::IsRunning() const {
  auto s = _state.lock();
  return s && !s->done && !s->stopped && s->ownerLife && s->ownerLife->alive;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (auto& s : _routines) Finish(*s);
  _routines.clear();
}

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  auto state = std::make_shared<RoutineState>();
  state->root = handle;
  state->leaf = handle;
  state->owner = &owner;
  state->ownerLife = owner.Life();
  state->clock = &_clock;
  handle.promise().state = state.get();
  Step(state);
  if (state->done || state->stopped) {
    Finish(*state);
    return RoutineHandle(state);
  }
  _routines.push_back(state);
  return RoutineHandle(state);
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& state) {
  state->running = true;
  state->wait = {};
  state->leaf.resume();
  state->running = false;
}

void RoutineScheduler::Finish(RoutineState& state) {
  if (state.root) state.root.destroy();
  state.root = {};
  state.leaf = {};
  state.wait = {};
  state.done = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  auto s = handle._state.lock();
  if (!s || s->done) return;
  s->stopped = true;
  if (!s->running) Finish(*s);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (auto& s : _routines) {
    if (s->owner != &owner || s->done) continue;
    s->stopped = true;
    if (!s->running) Finish(*s);
  }
}

void RoutineScheduler::Resume(WaitCondition::Point point) {
  // Routines started while resuming others are appended; they already ran up to their first wait.
  const std::size_t count = _routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> s = _routines[i];
    if (s->done) continue;
    if (s->stopped || !s->ownerLife->alive) {
      s->stopped = true;
      Finish(*s);
      continue;
    }
    const WaitCondition& w = s->wait;
    if (w.point != point || _clock.frame < w.notBeforeFrame) continue;
    if (w.ready && !w.ready(_clock)) continue;
    Step(s);
    if (s->done || s->stopped) Finish(*s);
  }
  std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

}  // namespace gb
