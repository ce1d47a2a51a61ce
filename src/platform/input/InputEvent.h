#pragma once

#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace gb {

/// One change of the pointer or of a key, as a back end reports it.
///
/// The pointer is button 0 of a mouse or one finger. Positions are screen pixels with the
/// origin at the bottom-left corner of the screen; the top-right corner is (width, height).
///
/// Every finger on a touch screen also comes as `FingerDown`/`FingerUp` with its own number,
/// whichever finger is the pointer: the input system counts the fingers down from them.
struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, FingerDown, FingerUp };

  Type type = Type::PointerMove;
  glm::vec2 position{0.0f};  ///< pointer events only
  Key key = Key::Unknown;    ///< key events only
  long long finger = 0;      ///< finger events only: the device's number for the finger

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace gb
