/*
 * Lays out a sequence's time line: tweens go through Place, which takes over the child's state and
 * stretches the duration to the latest end, while intervals and callbacks stretch it themselves.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

namespace gb {

void Sequence::Place(float at, const Tween& tween) {
  const auto& child = tween.state();
  // A child belongs to one sequence at most, so a nested one is ignored, as are a finished one and
  // the sequence itself.
  if (!_state || !child || child == _state || child->nested || child->Finished()) return;
  child->Touch();
  child->nested = true;
  child->loops = std::max(child->loops, 1);  // an endless child would never let the rest run
  _state->items.push_back({at, child, {}});
  _state->duration = std::max(_state->duration, at + child->TotalDuration());
  // Insert moves this too, so a following Join lines up with the inserted tween; an interval or
  // callback leaves it alone.
  _lastStart = at;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (_state) Place(_state->duration, tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  Place(_lastStart, tween);
  return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  Place(std::max(0.0f, seconds), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (_state) _state->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (_state) InsertCallback(_state->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  if (!_state) return *this;
  seconds = std::max(0.0f, seconds);
  _state->items.push_back({seconds, nullptr, std::move(callback)});
  _state->duration = std::max(_state->duration, seconds);
  return *this;
}

}  // namespace gb
