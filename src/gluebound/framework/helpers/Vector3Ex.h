#pragma once

#include <glm/vec3.hpp>

namespace gluebound {

/// Component-wise helpers for 3-vectors.
class Vector3Ex {
public:
  Vector3Ex() = delete;

  /// v * m per component: a mask of 0s and 1s keeps the chosen axes.
  static glm::vec3 Mask(const glm::vec3& v, const glm::vec3& m);
  /// v * (1 - m) per component: drops the axes a mask keeps.
  static glm::vec3 InvMask(const glm::vec3& v, const glm::vec3& m);
  /// Straight interpolation with `t` clamped to [0, 1].
  static glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
  /// Interpolation that eases in and out (3t^2 - 2t^3), `t` clamped to [0, 1].
  static glm::vec3 SmoothStep(const glm::vec3& a, const glm::vec3& b, float t);
};

}  // namespace gluebound
