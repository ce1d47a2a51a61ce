#include "app/bot/ThrowAim.h"

#include <algorithm>
#include <cmath>

#include "gluebound/level/LevelController.h"
#include "gluebound/tape/TapeConfig.h"
#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"
#include "platform/render/Camera.h"

namespace gluebound {

namespace {

// The press point moves by the middle's miss each round; the miss shrinks by an order of magnitude
// a round, so a handful reaches far below a pixel.
constexpr int kRounds = 8;

}  // namespace

AimedTape AimedTape::Of(const LevelController& level, const TapeConfig& config, float length) {
  return {level.visualTapeDepth, config.VertexOffset(), config.MaxWidth(), length};
}

PointerGesture AimThrowAt(const gb::Camera& camera, const glm::vec3& target, const AimedTape& tape) {
  const float depth = tape.visualTapeDepth;
  const float length = std::clamp(tape.length, tape.vertexOffset, tape.maxWidth);
  // The tape's nodes are counted as its cloth counts them, and its middle is taken as the throw
  // takes it: half the span of those nodes at the plain spacing.
  const int nodes = std::max(2, static_cast<int>(std::floor(length / tape.vertexOffset)) + 1);
  const float halfSpan = tape.vertexOffset * static_cast<float>(nodes - 1) / 2;
  const glm::vec3 eye = camera.transform().position();

  auto middleOnScreen = [&](const glm::vec2& press) {
    const glm::vec3 start = camera.ScreenToWorldPoint({press, depth});
    glm::vec3 ahead = start - eye;
    ahead.y = 0;
    // A drag to the right leaves the tape unrolled, its length along the right of its facing.
    const glm::quat facing = glm::length(ahead) > 1e-6f ? gb::LookRotation(glm::normalize(ahead)) : glm::quat(1, 0, 0, 0);
    const glm::vec3 middle = start + facing * glm::vec3(halfSpan, 0, 0);
    return glm::vec2(camera.WorldToScreenPoint(middle));
  };

  const glm::vec2 goal(camera.WorldToScreenPoint(target));
  glm::vec2 press = goal;
  for (int i = 0; i < kRounds; ++i) press += goal - middleOnScreen(press);

  // On the plane at the pointer's depth, world distance grows in step with pixels.
  const float worldPerPixel = glm::distance(camera.ScreenToWorldPoint({press + glm::vec2(1, 0), depth}),
                                            camera.ScreenToWorldPoint({press, depth}));
  return {press, press + glm::vec2(length / worldPerPixel, 0), 3};
}

}  // namespace gluebound
