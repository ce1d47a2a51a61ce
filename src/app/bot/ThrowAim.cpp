#include "app/bot/ThrowAim.h"

#include "platform/render/Camera.h"

namespace gluebound::bot {

ThrowGesture AimAt(const gb::Camera& camera, const glm::vec3& target, float worldWidth, float depth) {
  const glm::vec3 screen = camera.WorldToScreenPoint(target);
  const glm::vec2 middle(screen.x, screen.y);
  // Pixels per world unit on the pointer's plane: the same at every point of a plane at a fixed
  // depth in front of a perspective camera.
  const glm::vec3 a = camera.ScreenToWorldPoint({middle.x, middle.y, depth});
  const glm::vec3 b = camera.ScreenToWorldPoint({middle.x + 100.0f, middle.y, depth});
  const float pixelsPerUnit = 100.0f / glm::max(glm::distance(a, b), 1e-6f);
  const glm::vec2 half(worldWidth * pixelsPerUnit * 0.5f, 0.0f);
  return {middle - half, middle + half};
}

glm::vec2 DragEndFor(const gb::Camera& camera, const glm::vec2& press, const glm::vec3& target) {
  const glm::vec3 screen = camera.WorldToScreenPoint(target);
  return 2.0f * glm::vec2(screen.x, screen.y) - press;
}

bool OnScreen(const gb::Camera& camera, const glm::vec3& target, float marginPixels) {
  const glm::vec3 screen = camera.WorldToScreenPoint(target);
  const glm::vec2 size = camera.pixelSize();
  return screen.z > camera.nearClipPlane && screen.x >= marginPixels && screen.y >= marginPixels &&
         screen.x <= size.x - marginPixels && screen.y <= size.y - marginPixels;
}

}  // namespace gluebound::bot
