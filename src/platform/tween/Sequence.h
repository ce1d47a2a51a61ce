#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace gb {

/// Tweens, pauses and callbacks laid end to end on one time line, stepped as one tween: it loops,
/// completes, is killed and is awaited as a whole. A tween added to it leaves the manager's own
/// list; its delay counts inside the sequence. Loops restart from the start values (`Yoyo` is not
/// offered for sequences).
class Sequence : public Tween {
public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenState> state) : Tween(std::move(state)) {}

  /// Starts `tween` where the sequence ends so far.
  Sequence& Append(const Tween& tween);
  /// Starts `tween` at the same time as the last appended one.
  Sequence& Join(const Tween& tween);
  /// Starts `tween` at `seconds` into the sequence.
  Sequence& Insert(float seconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
  void Place(float at, const Tween& tween);
  float _lastStart = 0;
};

}  // namespace gb
