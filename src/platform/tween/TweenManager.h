#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/EngineService.h"
#include "platform/math/Color.h"
#include "platform/math/Random.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace gb {

class Engine;
class Object;
class Transform;

/// Every tween, sequence and delayed call of one engine, stepped once a frame after `Update`
/// and the routines resumed after it (`FramePhase::Tweens`), with the frame's game time, or its
/// unscaled time for those set to ignore the time scale.
///
/// Every tween has an owner and dies with it: transform tweens live on the transform's object,
/// value tweens and delayed calls on the object passed in, and `SetLink` adds one more. A tween
/// whose owner, target or link is destroyed is dropped before its next step, without callbacks;
/// a routine waiting for it resumes. Start values are read on the first step after the delay.
/// Within a step, plain moves (one loop, no per-step callback) go before the other tweens.
class TweenManager : public EngineService {
public:
  Teardown teardown() const override { return Teardown::BeforeObjects; }
  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The engine's one manager.
  static TweenManager& Of(Engine& engine);

  // --- transforms -------------------------------------------------------------------------------
  Tween DOMove(Transform& target, glm::vec3 to, float duration);
  Tween DOLocalMove(Transform& target, glm::vec3 to, float duration);
  /// Euler angles in degrees, reached along the shortest turn.
  Tween DORotate(Transform& target, glm::vec3 toEuler, float duration);
  Tween DOLocalRotate(Transform& target, glm::vec3 toEuler, float duration);
  Tween DORotateQuaternion(Transform& target, glm::quat to, float duration);
  Tween DOLocalRotateQuaternion(Transform& target, glm::quat to, float duration);
  Tween DOScale(Transform& target, glm::vec3 to, float duration);
  Tween DOScale(Transform& target, float to, float duration) { return DOScale(target, glm::vec3(to), duration); }
  /// Moves to `to` while hopping `jumps` times `power` high; the ease drives the ground track.
  Tween DOJump(Transform& target, glm::vec3 to, float power, int jumps, float duration);
  Tween DOLocalJump(Transform& target, glm::vec3 to, float power, int jumps, float duration);
  /// Springs away from the start by `punch` and back, `vibrato` swings, each `elasticity` as far
  /// back as forth (0: never past the start), dying out; it ends exactly at the start.
  Tween DOPunchPosition(Transform& target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  Tween DOPunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  Tween DOPunchRotation(Transform& target, glm::vec3 punchEuler, float duration, int vibrato = 10, float elasticity = 1);
  /// Jitters around the start by up to `strength` (per axis), `vibrato` shakes, fading; it ends
  /// at the start. The shake directions come from the manager's seeded source, so runs repeat.
  Tween DOShakePosition(Transform& target, float duration, glm::vec3 strength, int vibrato = 10);
  Tween DOShakeRotation(Transform& target, float duration, glm::vec3 strengthEuler, int vibrato = 10);
  /// As the position shake, on the scale; with `source` its directions come from there instead,
  /// so dressing that shakes on its own never moves the game's shakes.
  Tween DOShakeScale(Transform& target, float duration, glm::vec3 strength, int vibrato = 10, Random* source = nullptr);

  // --- values (numbers, colours, material properties, fades) -------------------------------------
  /// Eases a number from `from` to `to`, handing each value to `setter`; lives on `target`.
  Tween To(const Object& target, float from, float to, float duration, std::function<void(float)> setter);
  /// As `To`, reading the start value from `getter` on the first step.
  Tween To(const Object& target, std::function<float()> getter, float to, float duration,
           std::function<void(float)> setter);
  Tween ToColor(const Object& target, std::function<Color()> getter, Color to, float duration,
                std::function<void(const Color&)> setter);

  // --- time ------------------------------------------------------------------------------------
  /// Calls `callback` after `delay` seconds, of real time unless `ignoreTimeScale` is false;
  /// dropped uncalled when `owner` is destroyed first.
  Tween DelayedCall(const Object& owner, float delay, std::function<void()> callback, bool ignoreTimeScale = true);
  /// An empty sequence that lives on `owner`; fill it in the same frame.
  Sequence CreateSequence(const Object& owner);

  /// Kills every tween made on `target` (a transform's tweens are made on its object); with
  /// `complete` each jumps to its end first. Returns how many were killed.
  int Kill(const Object& target, bool complete = false);
  /// Tweens on `target` that are still active.
  int CountOf(const Object& target) const;
  /// Tweens, sequences and delayed calls still active.
  std::size_t ActiveCount() const;

  /// Steps every tween by one frame (the engine calls it in `FramePhase::Tweens`).
  void Step(float deltaTime, float unscaledDeltaTime);

private:
  friend struct TweenState;
  // A plain move of a transform (one loop, no per-step callback, living on its target alone)
  // that has started is stepped from this lane: its numbers side by side in one cache line, with
  // no call but the transform's. Its state is the `_laneOwners` entry of the same index.
  struct alignas(64) Lane {
    Transform* transform;
    const LifeToken* life;  // the target's, which is also the owner's
    glm::vec3 from, delta;  // delta = to - from
    float elapsed, delay, duration, perSecond;  // perSecond = 1 / duration: no division per step
    Ease ease;
    TweenState::Kind kind;
    bool ignoreTimeScale;
    bool dead;
  };
  static_assert(sizeof(Lane) == 64, "one lane, one cache line");
  static bool FitsLane(const TweenState& s);
  void StepLanes(float deltaTime, float unscaledDeltaTime);
  void Unlane(TweenState& s);
  void CompactLanes();

  std::shared_ptr<TweenState> Make(const Object* target, const Object& owner, float duration);
  Tween Punch(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity,
              std::function<glm::vec3()> read, std::function<void(const glm::vec3&)> write);
  Tween Shake(Transform& target, float duration, glm::vec3 strength, int vibrato,
              std::function<glm::vec3()> read, std::function<void(const glm::vec3&)> write, Random* source = nullptr);
  void Compact();

  Engine& _engine;
  int _phaseHandler = 0;
  std::vector<std::shared_ptr<TweenState>> _tweens;
  std::vector<Lane> _lanes;
  std::vector<std::shared_ptr<TweenState>> _killed;  // Kill's list, kept between calls
  std::vector<std::shared_ptr<TweenState>> _laneOwners;  // beside `_lanes`: off the general list while there
  std::vector<TweenState*> _owed;  // taken off the lane mid-step before the lane reached them
  bool _lanesDirty = false;
  bool _stepping = false;
  std::size_t _laneCursor = 0;  // lanes before it have been stepped in the running step
  long _step = 0;
  Random _random{0x7ee9};
};

}  // namespace gb
