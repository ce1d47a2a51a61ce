#pragma once

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace gb {

/// The current frame's pointer and keys, read from the input system of the current engine's
/// platform (game code's view, like `Time`). With no engine every query answers "nothing pressed".
///
/// The pointer is mouse button 0 or one finger. Positions are screen pixels with the origin at
/// the bottom-left corner; the top-right corner is (width, height).
struct Input {
  static bool GetPointerDown();  ///< pressed this frame
  static bool GetPointer();      ///< held
  static bool GetPointerUp();    ///< released this frame
  static glm::vec2 PointerPosition();
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
};

}  // namespace gb
