#include "gluebound/ui/ScreenTutorialSwerve.h"

#include <cmath>

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ScreenTutorialSwerve>("ScreenTutorialSwerve")
                            .Base<ScreenTutorial>()
                            .Field("radius", &ScreenTutorialSwerve::radius)
                            .Field("speed", &ScreenTutorialSwerve::speed);
}  // namespace

glm::vec2 ScreenTutorialSwerve::HandAt(float time, float) {
  // A lemniscate: 3 - cos 2t lies in [2, 4], so k never divides by zero.
  const float t = time * speed;
  const float k = 2.0f / (3.0f - std::cos(2.0f * t));
  return {radius * 2.0f * std::cos(t) * k, radius * k * std::sin(2.0f * t)};
}

}  // namespace gluebound
