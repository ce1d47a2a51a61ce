#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenState.h"

namespace gb {

class Object;

/// A handle to a running tween (or delayed call) of the `TweenManager`. Setters chain and act at
/// once; they are meant for the frame the tween was made in. A default handle is empty and every
/// call on it does nothing. From a routine, `co_await tween;` waits until it completes or dies.
class Tween {
public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  /// `loops` -1 loops for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// True: steps with unscaled time, so a time scale of 0 does not hold it.
  Tween& SetUpdate(bool ignoreTimeScale);
  /// Dies with `object` too (besides its owner and target).
  Tween& SetLink(const Object& object);
  /// False: the tween stays when it reaches either end, paused there, and can be played again
  /// either way until it is killed or its owner goes (a panel's show animation). It never
  /// counts as complete; its completion callback runs each time it reaches the far end.
  Tween& SetAutoKill(bool autoKill);
  /// Holds it where it is.
  Tween& Pause();
  /// Plays on from where it is, towards the end.
  Tween& PlayForward();
  /// Plays from where it is back to the start; a tween played backwards is kept (`SetAutoKill`).
  Tween& PlayBackwards();
  /// Puts it back to its start (its values too, once it has started) and pauses it there.
  Tween& Rewind();
  /// Active and not paused.
  bool IsPlaying() const { return IsActive() && !_state->paused; }
  bool IsBackwards() const { return _state && _state->backwards; }
  /// Seconds since the start, delay included.
  float Elapsed() const { return _state ? _state->elapsed : 0.0f; }
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);

  /// Stops it where it is; with `complete`, jumps to the end first (its completion callback
  /// runs). A routine waiting for it resumes.
  void Kill(bool complete = false);
  /// Running or waiting for its delay: not completed, not killed, owner and target alive.
  bool IsActive() const { return _state && !_state->Finished(); }
  bool IsComplete() const { return _state && _state->completed; }
  float Duration() const { return _state ? _state->duration : 0.0f; }

  /// Resumes the awaiting routine after the updates of the first frame after it has finished
  /// (completed, killed, or its owner or target destroyed).
  struct Wait : WaitAwaitable<Wait> {
    std::weak_ptr<TweenState> state;
    RoutineWait Condition(const FrameClock& now) const;
  };
  Wait operator co_await() const;

  const std::shared_ptr<TweenState>& state() const { return _state; }

protected:
  std::shared_ptr<TweenState> _state;
};

}  // namespace gb
