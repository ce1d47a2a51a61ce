#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace gb {

enum class LoopType {
  Restart,  ///< every loop runs from the start values again
  Yoyo,     ///< every other loop runs backwards
};

/// One tween, sequence or delayed call as the manager steps it. Game code holds it through
/// `Tween` and `Sequence` handles and never sees this.
struct TweenState {
  struct Item {  // one entry of a sequence
    float at = 0;                     ///< sequence-local start, seconds
    std::shared_ptr<TweenState> tween;  ///< a nested tween, or null for a callback
    std::function<void()> callback;
  };

  // What it lives on. Killed before its next step once either life has ended.
  const Object* target = nullptr;
  std::shared_ptr<LifeToken> targetLife;
  std::shared_ptr<LifeToken> ownerLife;
  std::shared_ptr<LifeToken> linkLife;

  float duration = 0;
  float delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;  ///< -1 loops for ever
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;

  /// Reads the start values on the first step after the delay (so a tween made now and started
  /// later moves from wherever its target is then).
  std::function<void()> begin;
  /// Writes the value at a progress fraction (eased unless the kind eases itself).
  std::function<void(float)> apply;
  bool applyRawFraction = false;  ///< punches and shakes shape their own curve
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  std::vector<Item> items;  ///< sequences only
  bool isSequence = false;

  float elapsed = 0;     ///< seconds stepped so far, delay included
  float lastLocal = -1;  ///< sequences: the local time reached in the running loop
  int lastLoop = 0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool nested = false;  ///< stepped by the sequence that holds it, not by the manager

  bool LivesOn() const {
    return !killed && (!targetLife || targetLife->alive) && (!ownerLife || ownerLife->alive) &&
           (!linkLife || linkLife->alive);
  }
  bool Finished() const { return killed || completed || !LivesOn(); }
  /// Delay plus every loop; infinite for endless loops.
  float TotalDuration() const;

  /// Moves the tween to `time` seconds since it was made (delay included) and runs the
  /// callbacks crossed on the way. Returns true once it has completed.
  bool Goto(float time);

private:
  void GotoSequence(float local, int loop);
  void Rewind();
};

}  // namespace gb
