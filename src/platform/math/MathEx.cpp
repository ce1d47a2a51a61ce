#include "platform/math/MathEx.h"

#include <cmath>

namespace gb {
namespace {

float Wrap360(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 360.0f) w -= 360.0f;
  return w;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, kRight);
  glm::quat qy = glm::angleAxis(r.y, kUp);
  glm::quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  // For R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] / R[2][2] = tan y, R[1][0] / R[1][1] = tan z.
  // glm matrices are column-major, so R[row][col] is m[col][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = -m[2][1];
  float x, y, z;
  if (std::abs(sx) < 0.9999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: z and y turn about the same axis; put all of it into y.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
  glm::vec3 z = glm::normalize(forward);
  glm::vec3 x = glm::cross(up, z);
  if (glm::dot(x, x) < 1e-12f) {
    // Forward is parallel to up: any right vector will do, pick one that is stable.
    x = glm::cross(std::abs(z.y) < 0.9f ? kUp : kRight, z);
  }
  x = glm::normalize(x);
  glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float ScreenAngle(const glm::vec2& direction) { return glm::degrees(std::atan2(direction.y, direction.x)); }

float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  float angle = AngleBetween(from, to);
  if (angle <= maxDegrees || angle < 1e-6f) return to;
  return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace gb
