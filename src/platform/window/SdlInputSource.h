#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputSource.h"
#include "platform/window/Picture.h"

union SDL_Event;

namespace gb {

/// Turns SDL's mouse, touch and keyboard events into our `InputEvent`s.
///
/// Mouse button 0 (the left button) and touch drive ONE pointer: whichever presses first owns
/// it until it lets go, and only the first finger down counts. SDL also reports every touch a
/// second time as a synthesised mouse event (and, when asked to, every mouse click as a touch);
/// those copies are dropped so a tap is one press, not two.
class SdlInputSource final : public InputSource {
public:
  /// The screen the events refer to: `window` in SDL's window coordinates (mouse events),
  /// `pixels` in drawable pixels (larger than `window` on high-density screens), `picture` where
  /// the game's picture sits in the drawable (an empty one: all of it). We report positions in
  /// the picture's pixels; a press on the bars beside it is not the game's.
  struct Screen {
    glm::ivec2 window{1, 1};
    glm::ivec2 pixels{1, 1};
    PictureRect picture{};
  };

  /// Translates one event (anything other than pointer or key input is ignored) and keeps the
  /// result for the next `Poll`.
  void Feed(const SDL_Event& event, const Screen& screen);
  void Poll(int frame, std::vector<InputEvent>& out) override;

private:
  enum class Owner { None, Mouse, Finger };
  void Pointer(InputEvent::Type type, glm::vec2 position);

  std::vector<InputEvent> _pending;
  Owner _owner = Owner::None;
  std::int64_t _finger = 0;  // the finger that owns the pointer when `_owner` is Finger
};

}  // namespace gb
