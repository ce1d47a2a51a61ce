#pragma once

#include <glm/vec3.hpp>

namespace gluebound {

/// Pointer queries in normalised screen units: -1..1 on both axes, (0, 0) at the centre, (1, 1) at
/// the top right. They read the live engine input (not InputManager's provider).
class InputEx {
public:
  InputEx() = delete;

  /// The normalised pointer position at the last press.
  static inline glm::vec3 lastPos{0.0f};

  /// x' = (x / width - 0.5) * 2, y' = (y / height - 0.5) * 2, z' = z * 2.
  static glm::vec3 GetMousePos();
  /// The drag since the last press: (0, 0, 0) in the frame of a press.
  static glm::vec3 GetAxis();
};

}  // namespace gluebound
