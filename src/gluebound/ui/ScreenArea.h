#pragma once

#include <glm/vec2.hpp>

namespace gb {
class Screen;
}  // namespace gb

namespace gluebound {

/// The screen in pixels (origin bottom left) and the part of it clear of notches and rounded
/// corners (the safe area), as the layout rules read them. `Of` takes both from the platform's
/// screen; the default is a 1080 x 1920 portrait screen that is safe all over.
struct ScreenArea {
  glm::vec2 size{1080, 1920};
  glm::vec2 safeMin{0, 0};
  glm::vec2 safeMax{1080, 1920};

  static ScreenArea Of(const gb::Screen& screen);
};

}  // namespace gluebound
