#pragma once

#include <glm/vec2.hpp>

namespace gb {

/// The size of the screen the game draws to, in pixels (what pointer positions are measured in).
/// Process-wide, main thread only. The window run sets it from the window's drawable size every
/// frame; headless runs and tests keep the default or set their own.
class Screen {
public:
  Screen() = delete;

  /// The window's default size, so headless runs and a fresh window agree.
  static constexpr glm::ivec2 kDefaultSize{1280, 720};

  static int width();
  static int height();
  static glm::ivec2 size();
  /// Sizes below 1 pixel count as 1, so dividing by the screen size is always safe.
  static void SetSize(glm::ivec2 pixels);
};

}  // namespace gb
