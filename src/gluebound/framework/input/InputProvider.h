#pragma once

#include "gluebound/framework/input/IInputProvider.h"

namespace gluebound {

/// The live provider: every query answers from the engine's input for this frame (gb::Input).
/// Only button 0 exists; other buttons are never pressed.
class InputProvider : public IInputProvider {
public:
  glm::vec3 mousePosition() const override;
  bool GetMouseButtonUp(int button) const override;
  bool GetMouseButton(int button) const override;
  bool GetMouseButtonDown(int button) const override;
  bool GetKeyDown(gb::Key key) const override;
  bool GetKeyUp(gb::Key key) const override;
};

}  // namespace gluebound
