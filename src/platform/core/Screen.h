#pragma once

#include <glm/vec2.hpp>

namespace gb {

/// The screen the game draws to, in pixels (what pointer positions are measured in, origin at the
/// bottom left), and the part of it clear of notches and rounded corners (the safe area). One per
/// platform, main thread only. The window run sets it from the window's drawable size every
/// frame; headless runs and tests keep the default or set their own.
class Screen {
public:
  /// The window's default size, so headless runs and a fresh window agree.
  static constexpr glm::ivec2 kDefaultSize{1280, 720};

  int width() const { return _size.x; }
  int height() const { return _size.y; }
  glm::ivec2 size() const { return _size; }
  /// Sizes below 1 pixel count as 1, so dividing by the screen size is always safe. The safe area
  /// becomes the whole screen: a desktop window has no notch.
  void SetSize(glm::ivec2 pixels);

  /// Corners of the safe area, pixels from the bottom left.
  glm::vec2 safeMin() const { return _safeMin; }
  glm::vec2 safeMax() const { return _safeMax; }
  void SetSafeArea(glm::vec2 min, glm::vec2 max) {
    _safeMin = min;
    _safeMax = max;
  }
  /// Keeps `pixels` at the top and at the bottom out of the safe area (a simulated notch and home
  /// bar), at most half the height each; 0 or less leaves the safe area alone.
  void InsetSafeArea(float pixels);

private:
  glm::ivec2 _size = kDefaultSize;
  glm::vec2 _safeMin{0, 0};
  glm::vec2 _safeMax = kDefaultSize;
};

}  // namespace gb
