#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsLayers.h"

namespace gluebound {

/// A bush that answers bumps: something of a `Mask` layer touching it puffs a `Prefab` effect
/// where it touched (plus `Offset`) and gives the bush a short scale shake. Each shake spends
/// 0.14 s of `shakeDuration`, so a bush answers about `shakeDuration` / 0.14 bumps and then
/// stands still. A bush whose collider is a trigger feels the bump without deflecting it (the
/// shipped bushes: a ragdoll flies through and a tape passes, so play is as without them).
/// Registered as "Fooliage".
class Fooliage : public gb::Component {
public:
  static constexpr float kShakeSeconds = 0.14f;
  static constexpr float kShakeStrength = 0.2f;

  std::string Prefab;
  glm::vec3 Offset{0.0f};
  glm::vec3 startScale{1.0f};
  float shakeStrength = 0.2f;  ///< above 0: the bush shakes (always by `kShakeStrength`)
  gb::LayerMask Mask = 0;
  float shakeDuration = 0.6f;
  float shakeTimeLeft = 0;

  void OnEnable() override;
  void OnCollisionEnter(const gb::Collision& collision) override;
  void OnTriggerEnter(gb::Collider& other) override;
  /// What a bump of `other` at `point` does.
  void Bump(gb::GameObject& other, const glm::vec3& point);

private:
  bool _started = false;
  gb::Random _shakes;  // the bush's own: its shakes leave the game's shake directions alone
};

}  // namespace gluebound
