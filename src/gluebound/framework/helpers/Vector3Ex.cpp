#include "gluebound/framework/helpers/Vector3Ex.h"

#include <algorithm>

namespace gluebound {

glm::vec3 Vector3Ex::Mask(const glm::vec3& v, const glm::vec3& m) {
  return v * m;
}

glm::vec3 Vector3Ex::InvMask(const glm::vec3& v, const glm::vec3& m) {
  return v * (glm::vec3(1.0f) - m);
}

glm::vec3 Vector3Ex::Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // This form gives exactly `b` at t = 1, which a + (b - a) * t does not always.
  return a * (1.0f - t) + b * t;
}

glm::vec3 Vector3Ex::SmoothStep(const glm::vec3& a, const glm::vec3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return Lerp(a, b, t * t * (3.0f - 2.0f * t));
}

}  // namespace gluebound
