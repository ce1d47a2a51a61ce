/*
 * Projects the engine's debug lines and spheres through the main camera and adds them to Dear
 * ImGui's background draw list. Without shapes or a camera it draws nothing.
 */
#include "platform/render/gl/DebugShapesOverlay.h"

#include <algorithm>

#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugShapes.h"

namespace gb {

namespace {

ImU32 ToImGui(const Color& c) {
  // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
  auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

}  // namespace

void DrawDebugShapes(Engine& engine) {
  DebugShapes* shapes = engine.FindService<DebugShapes>();
  Camera* camera = Camera::main(engine);
  if (!shapes || !camera) return;
  const glm::vec2 pixels = camera->pixelSize();
  // Both sizes are divisors in `toPoints`.
  if (pixels.x <= 0 || pixels.y <= 0) return;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // Camera pixels have their origin at the bottom left, Dear ImGui's points at the top left.
  auto toPoints = [&](const glm::vec3& screen) {
    // With 1600 x 1200 pixels shown on 800 x 600 points, pixel (400, 900) lands on point (200,
    // 150).
    return ImVec2(screen.x * display.x / pixels.x, (pixels.y - screen.y) * display.y / pixels.y);
  };
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  for (const DebugShapes::Line& line : shapes->lines()) {
    const glm::vec3 a = camera->WorldToScreenPoint(line.from), b = camera->WorldToScreenPoint(line.to);
    // A line with either end behind the camera is dropped whole, not clipped.
    if (a.z <= 0 || b.z <= 0) continue;
    list->AddLine(toPoints(a), toPoints(b), ToImGui(line.color), 1.5f);
  }
  const glm::vec3 right = camera->transform().right();
  for (const DebugShapes::Sphere& sphere : shapes->spheres()) {
    const glm::vec3 centre = camera->WorldToScreenPoint(sphere.center);
    if (centre.z <= 0) continue;
    // A step along the camera's right axis moves the point sideways on screen, so the x difference
    // alone gives the radius.
    const glm::vec3 edge = camera->WorldToScreenPoint(sphere.center + right * sphere.radius);
    const ImVec2 c = toPoints(centre), e = toPoints(edge);
    const float radius = std::max(1.5f, std::abs(e.x - c.x));
    list->AddCircleFilled(c, radius, ToImGui(sphere.color), 12);
  }
}

}  // namespace gb
