/*
 * Turns a tween's time into the values it writes out. Ordinary tweens run forwards through
 * `Advance` and `Goto` until they complete; kept ones go through `AdvanceKept` and `Seek`, which
 * can also run back and pause instead of completing. Both paths split the time after the delay
 * into a loop and a local time, then step a sequence's items or write an eased fraction. `Begin`
 * reads the start values before the first write, and later loops and rewinds reuse them.
 */
#include "platform/tween/TweenState.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/Transform.h"

namespace gb {

float TweenState::TotalDuration() const {
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return delay + duration * static_cast<float>(loops);
}

bool TweenState::Advance(float seconds) {
  elapsed += seconds;
  return Goto(elapsed);
}

// With a delay of 0.5, a duration of 2 and 3 loops, time 5 gives t = 4.5, loop 2, local 0.5 and a
// fraction of 0.25. Once done, `local` stays at the full duration, so a late step still lands on
// the last loop's end.
bool TweenState::Goto(float time) {
  if (completed) return true;
  float t = time - delay;
  if (t < 0) return false;
  if (!started) {
    started = true;
    Begin();
  }
  const bool endless = loops < 0;
  const float playTime = endless ? 0.0f : duration * static_cast<float>(loops);
  const bool done = !endless && t >= playTime;

  int loop = 0;
  float local = duration;
  // Avoids dividing by a zero duration: the fraction below becomes 1, and an endless tween stays
  // in loop 0 without completing.
  if (duration <= 0) {
    loop = endless ? 0 : loops - 1;
  } else if (done) {
    loop = loops - 1;
  } else if (loops == 1) {
    local = t;
  } else {
    loop = static_cast<int>(std::floor(t / duration));
    local = t - static_cast<float>(loop) * duration;
  }

  if (isSequence) {
    GotoSequence(local, loop);
  } else {
    float fraction = duration > 0 ? local / duration : 1.0f;
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) fraction = 1.0f - fraction;
    Apply(applyRawFraction ? fraction : EaseValue(ease, fraction));
  }
  if (hasOnUpdate) onUpdate();
  // `onUpdate` may have killed the tween, which then must not report completion.
  if (done && !killed) {
    completed = true;
    if (onComplete) onComplete();
  }
  return completed;
}

void TweenState::Seek(float time) {
  const float span = loops < 0 ? std::numeric_limits<float>::max() : TotalDuration();
  time = std::clamp(time, 0.0f, span);
  elapsed = time;
  float t = time - delay;
  if (t < 0) {
    if (!started) return;
    t = 0;
  }
  if (!started) {
    started = true;
    Begin();
  }
  int loop = 0;
  float local = t;
  if (duration <= 0) {
    local = 0;
  } else if (loops != 1) {
    // At the very end the floor is one loop too far: duration 2, 3 loops and t = 6 give 3, held to
    // loop 2 with local 2, which is the end and not a new start.
    loop = std::min(static_cast<int>(std::floor(t / duration)), loops < 0 ? INT_MAX : loops - 1);
    local = std::min(t - static_cast<float>(loop) * duration, duration);
  }
  if (isSequence) {
    const bool forwards = local > lastLocal;
    for (Item& item : items) {
      if (killed) return;
      if (item.tween) {
        TweenState& child = *item.tween;
        // A child that has started is also sought when `local` lies before it, which returns it to
        // its start.
        if (child.LivesOn() && (local >= item.at || child.started)) child.Seek(std::max(0.0f, local - item.at));
      } else if (forwards && item.callback && item.at > lastLocal && item.at <= local) {
        item.callback();
      }
    }
    lastLocal = local;
  } else {
    float fraction = duration > 0 ? local / duration : 1.0f;
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) fraction = 1.0f - fraction;
    Apply(applyRawFraction ? fraction : EaseValue(ease, fraction));
  }
  if (hasOnUpdate) onUpdate();
}

void TweenState::AdvanceKept(float seconds) {
  const float span = TotalDuration();
  Seek(backwards ? elapsed - seconds : elapsed + seconds);
  if (killed) return;
  // `Seek` has clamped `elapsed`, so a finite end is met exactly; an endless tween has an infinite
  // span and pauses here only at the start.
  if (backwards && elapsed <= 0) {
    paused = true;
  } else if (!backwards && elapsed >= span) {
    paused = true;
    if (onComplete) onComplete();
  }
}

void TweenState::Begin() {
  switch (kind) {
    case Kind::Custom: break;
    case Kind::Position: from = transform->position(); break;
    case Kind::LocalPosition: from = transform->localPosition(); break;
    case Kind::LocalScale: from = transform->localScale(); break;
    case Kind::Rotation: fromRotation = transform->rotation(); break;
    case Kind::LocalRotation: fromRotation = transform->localRotation(); break;
  }
  if (begin) begin();
}

void TweenState::Apply(float e) {
  switch (kind) {
    case Kind::Custom:
      if (apply) apply(e);
      break;
    case Kind::Position: transform->SetPosition(from + (to - from) * e); break;
    case Kind::LocalPosition: transform->SetLocalPosition(from + (to - from) * e); break;
    case Kind::LocalScale: transform->SetLocalScale(from + (to - from) * e); break;
    case Kind::Rotation: transform->SetRotation(glm::slerp(fromRotation, toRotation, e)); break;
    case Kind::LocalRotation: transform->SetLocalRotation(glm::slerp(fromRotation, toRotation, e)); break;
  }
}

void TweenState::GotoSequence(float local, int loop) {
  // The nested call passes `lastLoop` itself, so it cannot enter this branch again.
  if (loop != lastLoop) {
    // The earlier loops end before this one starts: finish what the last loop left running,
    // then put every nested tween back to its start values (newest first, so the oldest start
    // value wins where several tweens share a target).
    GotoSequence(duration, lastLoop);
    Rewind();
    lastLoop = loop;
  }
  for (Item& item : items) {
    if (killed) return;  // a callback killed the sequence
    if (item.tween) {
      // A nested tween whose target is gone is skipped, never stepped.
      if (local >= item.at && item.tween->LivesOn() && !item.tween->completed) item.tween->Goto(local - item.at);
    } else if (item.callback && item.at > lastLocal && item.at <= local) {
      // The open lower bound keeps a callback from running twice in a loop; `lastLocal` begins at
      // -1 so that one at time 0 runs too.
      item.callback();
    }
  }
  lastLocal = local;
}

void TweenState::Rewind() {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->tween) continue;
    TweenState& child = *it->tween;
    // `started` stays true, so the next `Goto` replays from the stored start values without
    // reading them again.
    if (child.started && child.LivesOn()) {
      child.completed = false;
      if (child.isSequence) {
        child.lastLoop = 0;
        child.lastLocal = -1;
        child.Rewind();
      } else {
        child.Apply(child.applyRawFraction ? 0.0f : EaseValue(child.ease, 0.0f));
      }
    }
    child.completed = false;
  }
  lastLocal = -1;
}

}  // namespace gb
