/*
 * Changes a tween through the state its handle shares with the manager, and lets a routine wait
 * for its end. The manager may be stepping a plain move from a lane, which holds copies of the
 * state's numbers, so each change calls Touch first to take the tween off it. Without that the
 * lane would go on with its old copies.
 */
#include "platform/tween/Tween.h"

namespace gb {

Tween& Tween::SetEase(Ease ease) {
  if (_state) {
    _state->Touch();
    _state->ease = ease;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (_state) {
    _state->Touch();
    _state->delay = seconds > 0 ? seconds : 0;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (_state) {
    _state->Touch();
    // Any negative count becomes -1 and 0 becomes 1, so Kill can tell an endless tween by the
    // sign.
    _state->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _state->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (_state) {
    _state->Touch();
    _state->ignoreTimeScale = ignoreTimeScale;
  }
  return *this;
}

Tween& Tween::SetLink(const Object& object) {
  if (_state) {
    _state->Touch();
    _state->linkLife = object.Life();
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (_state) {
    _state->Touch();
    _state->autoKill = autoKill;
  }
  return *this;
}

Tween& Tween::Pause() {
  if (_state) {
    _state->Touch();
    _state->paused = true;
  }
  return *this;
}

Tween& Tween::PlayForward() {
  if (_state) {
    _state->Touch();
    _state->paused = false;
    _state->backwards = false;
  }
  return *this;
}

Tween& Tween::PlayBackwards() {
  if (_state) {
    _state->Touch();
    _state->autoKill = false;
    _state->paused = false;
    _state->backwards = true;
  }
  return *this;
}

Tween& Tween::Rewind() {
  if (_state && !_state->Finished()) {
    _state->Touch();
    _state->autoKill = false;
    // Seek has to follow Touch, which writes the lane's elapsed time back into the state.
    _state->Seek(0);
    _state->paused = true;
    _state->backwards = false;
  }
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (_state) {
    _state->Touch();
    // Read before the move, which leaves `callback` unspecified. FitsLane tests this flag to keep
    // such a tween off the lane.
    _state->hasOnUpdate = static_cast<bool>(callback);
    _state->onUpdate = std::move(callback);
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (_state) {
    _state->Touch();
    _state->onComplete = std::move(callback);
  }
  return *this;
}

void Tween::Kill(bool complete) {
  if (!_state || _state->Finished()) return;
  _state->Touch();
  // An endless tween has no end to jump to, so it just stops where it is.
  if (complete && _state->loops >= 0) {
    if (_state->autoKill) {
      _state->Goto(_state->TotalDuration());
    } else {
      _state->Seek(_state->TotalDuration());
      // A kept tween's completion callback is run here by hand, unless the tween was killed during
      // the seek.
      if (_state->onComplete && !_state->killed) _state->onComplete();
    }
  }
  _state->killed = true;
}

RoutineWait Tween::Wait::Condition(const FrameClock& now) const {
  // The wait object lives in the awaiting routine's frame while it waits, so the test may point
  // into it.
  RoutineWait w = RoutineWait::At(RoutineWait::Point::AfterUpdate, RoutineWait::Kind::Until, now.frame + 1);
  w.predicate = &state;
  w.test = [](const void* p) {
    // Held weakly, so waiting does not keep the state alive; a state already gone, or an empty
    // handle, ends the wait.
    std::shared_ptr<TweenState> s = static_cast<const std::weak_ptr<TweenState>*>(p)->lock();
    return !s || s->Finished();
  };
  return w;
}

Tween::Wait Tween::operator co_await() const {
  Wait w;
  w.state = _state;
  return w;
}

}  // namespace gb
