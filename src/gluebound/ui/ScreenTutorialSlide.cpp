/*
 * Registers the sliding hint and computes its offset as a sine wave along an axis.
 */
#include "gluebound/ui/ScreenTutorialSlide.h"

#include <cmath>

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ScreenTutorialSlide>("ScreenTutorialSlide")
                            .Base<ScreenTutorial>()
                            .Field("axis", &ScreenTutorialSlide::axis)
                            .Field("speed", &ScreenTutorialSlide::speed)
                            .Field("amplitude", &ScreenTutorialSlide::amplitude);
}  // namespace

glm::vec2 ScreenTutorialSlide::HandAt(float time, float) {
  // The z of the axis is dropped. At the default speed of 3 a full cycle takes 2π/3, about 2.1 s.
  return glm::vec2(axis) * std::sin(time * speed) * amplitude;
}

}  // namespace gluebound
