#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputSource.h"

namespace gb {

/// Plays a list of timed actions: "at frame k press at (x, y)", move, release, key down or up.
/// Frames count like the engine's (1 for the first frame). Actions of one frame are delivered in
/// the order they were added; actions for frames that were never polled are delivered at the
/// next poll, so a script never loses a press.
class ScriptedInputSource final : public InputSource {
public:
  struct Action {
    int frame = 1;
    InputEvent event;
  };

  ScriptedInputSource& Press(int frame, glm::vec2 position);
  ScriptedInputSource& Move(int frame, glm::vec2 position);
  /// Releases where the pointer is when the release plays.
  ScriptedInputSource& Release(int frame);
  ScriptedInputSource& KeyDown(int frame, Key key);
  ScriptedInputSource& KeyUp(int frame, Key key);
  /// A finger touching or leaving the screen (counted, not the pointer: press for that too).
  ScriptedInputSource& FingerDown(int frame, long long finger);
  ScriptedInputSource& FingerUp(int frame, long long finger);
  /// Any action; a release always happens where the pointer is when it plays.
  ScriptedInputSource& Add(Action action);

  void Poll(int frame, std::vector<InputEvent>& out) override;
  /// Every action has been delivered.
  bool finished() const { return _next == _actions.size(); }

private:
  std::vector<Action> _actions;  // sorted by frame, stable within a frame
  std::size_t _next = 0;
  glm::vec2 _position{0.0f};  // where the delivered actions left the pointer
};

}  // namespace gb
