/*
 * Maps pointer pixels to normalised units and measures drags from a stored start.
 */
#include "gluebound/framework/input/InputEx.h"

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"

namespace gluebound {

glm::vec3 InputEx::GetMousePos() {
  const glm::vec3 p(gb::Input::PointerPosition(), 0.0f);
  const gb::Screen& screen = gb::Engine::Current().platform().screen();
  const auto width = static_cast<float>(screen.width());
  const auto height = static_cast<float>(screen.height());
  // At width 800, x = 600 gives (0.75 - 0.5) * 2 = 0.5.
  return {(p.x / width - 0.5f) * 2.0f, (p.y / height - 0.5f) * 2.0f, p.z * 2.0f};
}

glm::vec3 InputEx::GetAxis() {
  // The start moves when GetAxis runs in the frame of the press, so callers poll it every frame.
  if (gb::Input::GetPointerDown()) lastPos = GetMousePos();
  return GetMousePos() - lastPos;
}

}  // namespace gluebound
