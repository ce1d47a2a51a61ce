#pragma once

#include <glm/vec3.hpp>

namespace gluebound {

/// The pointer in one recorded frame. Registered as the record "InputSnapshot"; in files
/// `inputPosition` is an object {"x": .., "y": .., "z": ..}.
struct InputSnapshot {
  float time = 0;              ///< seconds since the level scene was loaded
  bool inputHeldDown = false;  ///< button 0 held
  bool inputUp = false;        ///< button 0 released this frame
  bool inputDown = false;      ///< button 0 pressed this frame
  glm::vec3 inputPosition{0.0f};  ///< pixels, origin at the bottom left; z = 0
};

}  // namespace gluebound
