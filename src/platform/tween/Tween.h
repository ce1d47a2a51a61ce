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
