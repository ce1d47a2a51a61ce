#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace gluebound {

/// The burst behind a gun tile that has just been claimed: each time its object is switched on
/// it grows from a third of its size past its full size while fading out, over `Duration` real
/// seconds, then switches itself off. Registered as "ShopUnlockFx".
class ShopUnlockFx : public gb::Component {
public:
  float Duration = 0.6f;  ///< real seconds

  void Awake() override;
  void OnEnable() override;
  void Update() override;

private:
  void Apply(float t);
  glm::vec2 _size{0.0f};
  float _alpha = 1.0f;
  float _elapsed = 0.0f;
};

}  // namespace gluebound
