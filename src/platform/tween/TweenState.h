#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace gb {

class Transform;
class TweenManager;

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

  /// Moves of a transform are written without a callback: they are most of what runs.
  enum class Kind : unsigned char { Custom, Position, LocalPosition, LocalScale, Rotation, LocalRotation };

  // The fields every step reads come first, so that a step touches as few cache lines as it can.
  float elapsed = 0;  ///< seconds stepped so far, delay included
  float duration = 0;
  float delay = 0;
  int loops = 1;  ///< -1 loops for ever
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  Kind kind = Kind::Custom;
  bool ignoreTimeScale = false;
  bool applyRawFraction = false;  ///< punches and shakes shape their own curve
  bool isSequence = false;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool nested = false;  ///< stepped by the sequence that holds it, not by the manager
  bool hasOnUpdate = false;
  bool autoKill = true;   ///< false: kept at either end, played either way (`Seek`), never completed
  bool paused = false;    ///< not stepped
  bool backwards = false; ///< kept tweens: time runs back to the start
  Transform* transform = nullptr;  ///< the moved transform, for the built-in kinds
  glm::vec3 from{0.0f}, to{0.0f};
  glm::quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};  ///< the rotation kinds

  // What it lives on. Killed before its next step once any of these lives has ended.
  std::shared_ptr<LifeToken> targetLife;
  std::shared_ptr<LifeToken> ownerLife;
  std::shared_ptr<LifeToken> linkLife;
  const Object* target = nullptr;

  /// Reads the start values on the first step after the delay (so a tween made now and started
  /// later moves from wherever its target is then).
  std::function<void()> begin;
  /// Writes the value at a progress fraction (eased unless the kind eases itself).
  std::function<void(float)> apply;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  TweenManager* manager = nullptr;  ///< null once the manager is gone
  int lane = -1;                    ///< its place in the manager's lane of plain moves, or -1
  long steppedAt = -1;              ///< the manager step that last moved it

  std::vector<Item> items;  ///< sequences only
  float lastLocal = -1;     ///< sequences: the local time reached in the running loop
  int lastLoop = 0;

  bool LivesOn() const {
    return !killed && (!targetLife || targetLife->alive) &&
           (ownerLife == targetLife || !ownerLife || ownerLife->alive) && (!linkLife || linkLife->alive);
  }
  bool Finished() const { return killed || completed || !LivesOn(); }
  /// Delay plus every loop; infinite for endless loops.
  float TotalDuration() const;

  /// Handles call it before they change a tween, so that one on the manager's lane of plain moves
  /// goes back to the general path and sees the change.
  void Touch();
  /// Steps it by `seconds`; returns true once it has completed.
  bool Advance(float seconds);
  /// Moves the tween to `time` seconds since it was made (delay included) and runs the
  /// callbacks crossed on the way. Returns true once it has completed.
  bool Goto(float time);
  /// Puts the tween at `time` seconds since it was made (clamped to its span), forwards or
  /// backwards; callbacks of sequences run only when crossed forwards, completion callbacks of
  /// nested tweens never. Kept tweens play through this.
  void Seek(float time);
  /// A kept tween's frame: moves its time by `seconds` in its direction and pauses at the end it
  /// reaches (its completion callback runs at the far end).
  void AdvanceKept(float seconds);

private:
  void Begin();
  void Apply(float fraction);
  void GotoSequence(float local, int loop);
  void Rewind();
};

}  // namespace gb
