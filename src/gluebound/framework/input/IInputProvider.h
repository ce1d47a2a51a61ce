#pragma once

#include <glm/vec3.hpp>

#include "platform/input/Key.h"

namespace gluebound {

/// A source of pointer and key state for game play (see InputManager). The pointer is button 0:
/// a mouse's left button or one finger. Positions are screen pixels, origin at the bottom left.
class IInputProvider {
public:
  virtual ~IInputProvider() = default;
  /// Pointer position in pixels (x, y; z = 0).
  virtual glm::vec3 mousePosition() const = 0;
  /// The button was released this frame.
  virtual bool GetMouseButtonUp(int button) const = 0;
  /// The button is held.
  virtual bool GetMouseButton(int button) const = 0;
  /// The button was pressed this frame.
  virtual bool GetMouseButtonDown(int button) const = 0;
  virtual bool GetKeyDown(gb::Key key) const = 0;
  virtual bool GetKeyUp(gb::Key key) const = 0;
};

}  // namespace gluebound
