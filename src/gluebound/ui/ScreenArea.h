#pragma once

#include <glm/vec2.hpp>

namespace gluebound {

/// The screen in pixels (origin bottom left) and the part of it clear of notches and rounded
/// corners (the safe area). `Current()` is what the layout rules read; the application sets it
/// from the window, and it defaults to a 1080 x 1920 portrait screen that is safe all over.
struct ScreenArea {
  glm::vec2 size{1080, 1920};
  glm::vec2 safeMin{0, 0};
  glm::vec2 safeMax{1080, 1920};

  static const ScreenArea& Current();
  static void SetCurrent(const ScreenArea& area);
};

}  // namespace gluebound
