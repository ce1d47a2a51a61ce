/*
 * Stores a box as its two opposite corners, derives centre and sizes from them on demand, and
 * grows it to take in points or other boxes.
 */
#pragma once

#include <glm/glm.hpp>

namespace gb {

/// An axis-aligned box in world space.
struct Bounds {
  // The default is a single point at the origin, which `Encapsulate` keeps inside.
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  bool Contains(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
  }
  void Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
  }

  bool operator==(const Bounds&) const = default;
};

}  // namespace gb
