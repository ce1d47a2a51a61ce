/*
 * Forwards each query to gb::Input and keeps no state of its own.
 */
#include "gluebound/framework/input/InputProvider.h"

#include "platform/input/Input.h"

namespace gluebound {

glm::vec3 InputProvider::mousePosition() const { return glm::vec3(gb::Input::PointerPosition(), 0.0f); }
// The engine's pointer calls take no button number, so without the test for 0 a query for button 1
// would report the state of button 0.
bool InputProvider::GetMouseButtonUp(int button) const { return button == 0 && gb::Input::GetPointerUp(); }
bool InputProvider::GetMouseButton(int button) const { return button == 0 && gb::Input::GetPointer(); }
bool InputProvider::GetMouseButtonDown(int button) const { return button == 0 && gb::Input::GetPointerDown(); }
bool InputProvider::GetKeyDown(gb::Key key) const { return gb::Input::GetKeyDown(key); }
bool InputProvider::GetKeyUp(gb::Key key) const { return gb::Input::GetKeyUp(key); }

}  // namespace gluebound
