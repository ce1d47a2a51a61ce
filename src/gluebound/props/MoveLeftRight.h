#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace gb {
class Rigidbody;
}

namespace gluebound {

class Enemy;

/// A platform that slides between where it starts and `end`, back and forth `loops` times (-1: for
/// ever), and, with `moveToStopPosOnBound`, slides to `stopPos` once `enemy` is killed. A rigid body
/// on the object is moved through physics moves, so what stands on it is carried. Each sweep reads
/// `duration` when it begins, so a change (a tape slowing two sliders) shows from the next sweep.
/// Registered as "MoveLeftRight".
class MoveLeftRight : public gb::Component {
public:
  /// The far end, in the object's local space in files; a world point from `Awake` on.
  glm::vec3 end{0.0f};
  /// Seconds of one sweep.
  float duration = 2;
  gb::Ease easing = gb::kDefaultEase;
  bool moveToStopPosOnBound = false;
  gb::Ref<Enemy> enemy;
  /// World point the platform slides to once `enemy` is killed.
  glm::vec3 stopPos{0.0f};
  float stopDuration = 1;
  /// Sweeps to make (-1: for ever).
  int loops = -1;

  bool activated() const { return _activated; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  void Sweep(glm::vec3 from, glm::vec3 to, float seconds, int sweepsLeft);
  glm::vec3 Position() const;
  void Place(const glm::vec3& position);

  gb::Ref<gb::Rigidbody> _body;
  bool _activated = false;
  glm::vec3 _start{0.0f};
};

}  // namespace gluebound
