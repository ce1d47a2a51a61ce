#pragma once

#include <glm/glm.hpp>

namespace gb {

/// The answer of a navigation-mesh query: the point found, how far it is from the point asked
/// about, and the area mask of the polygon it lies on.
struct NavMeshHit {
  glm::vec3 position{0.0f};
  float distance = 0;
  int mask = 0;
  bool hit = false;
};

}  // namespace gb
