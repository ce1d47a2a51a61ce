#pragma once

#include <glm/glm.hpp>

namespace gb {

/// An axis-aligned box in world space: its centre and half its size along each axis.
struct Bounds {
  glm::vec3 center{0};
  glm::vec3 extents{0};

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }

  /// Grows the box just enough to hold `point`.
  void Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
  void Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
  }
  bool Contains(const glm::vec3& point) const {
    return glm::all(glm::lessThanEqual(min(), point)) && glm::all(glm::lessThanEqual(point, max()));
  }

  bool operator==(const Bounds&) const = default;

private:
  void SetMinMax(const glm::vec3& low, const glm::vec3& high) {
    center = (low + high) * 0.5f;
    extents = (high - low) * 0.5f;
  }
};

}  // namespace gb
