#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include <glm/vec2.hpp>

#include "platform/window/Picture.h"

union SDL_Event;

namespace gb {

class Window;

/// A small Dear ImGui panel in the top-left corner with the frame time and frames per second,
/// averaged over the last second or so. It takes no input: clicks pass through to the game.
/// One per process (Dear ImGui's back ends keep global state).
class StatsOverlay {
public:
  /// `addFonts` (may be empty) adds faces to the font atlas before it is built.
  StatsOverlay(Window& window, const std::function<void()>& addFonts);
  ~StatsOverlay();
  StatsOverlay(const StatsOverlay&) = delete;
  StatsOverlay& operator=(const StatsOverlay&) = delete;

  /// Lets Dear ImGui follow the mouse and window size.
  void ProcessEvent(const SDL_Event& event);
  /// Records one frame of `frameSeconds` real seconds and draws the panel into the bound
  /// framebuffer, then whatever `drawMore` (may be empty) adds to the same interface frame.
  /// The interface covers `picture` of a drawable of `pixels` (Dear ImGui's display is the
  /// picture, and its mouse is in the picture's points); an empty picture is all of it.
  void Draw(float frameSeconds, const std::function<void()>& drawMore = {}, const PictureRect& picture = {},
            glm::ivec2 pixels = {0, 0});
  /// Hidden, the panel is not drawn (what `drawMore` adds still is).
  void SetVisible(bool visible) { _visible = visible; }
  bool visible() const { return _visible; }

private:
  static constexpr std::size_t kSamples = 60;
  std::array<float, kSamples> _samples{};
  std::size_t _count = 0;
  std::size_t _next = 0;
  bool _visible = true;
};

}  // namespace gb
