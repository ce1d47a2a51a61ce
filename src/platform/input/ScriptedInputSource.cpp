/*
 * Keeps the script as one list sorted by frame, with an index splitting delivered actions from
 * pending ones. The builder methods go through Add, which inserts only into the pending part, so a
 * script can still grow while it plays. Poll hands out what is due and moves the index forward;
 * nothing is removed.
 */
#include "platform/input/ScriptedInputSource.h"

#include <algorithm>

namespace gb {

ScriptedInputSource& ScriptedInputSource::Add(Action action) {
  // Insert after every action of the same frame, keeping the order in which they were added;
  // actions for a frame already delivered still go out at the next poll.
  auto at = std::upper_bound(_actions.begin() + static_cast<std::ptrdiff_t>(_next), _actions.end(), action.frame,
                             [](int frame, const Action& a) { return frame < a.frame; });
  // With pending frames 3, 3 and 5, a new action for frame 3 lands just before the 5.
  _actions.insert(at, action);
  return *this;
}

ScriptedInputSource& ScriptedInputSource::Press(int frame, glm::vec2 position) {
  return Add({frame, {InputEvent::Type::PointerDown, position, Key::Unknown}});
}

ScriptedInputSource& ScriptedInputSource::Move(int frame, glm::vec2 position) {
  return Add({frame, {InputEvent::Type::PointerMove, position, Key::Unknown}});
}

ScriptedInputSource& ScriptedInputSource::Release(int frame) {
  return Add({frame, {InputEvent::Type::PointerUp, {}, Key::Unknown}});
}

ScriptedInputSource& ScriptedInputSource::KeyDown(int frame, Key key) {
  return Add({frame, {InputEvent::Type::KeyDown, {}, key}});
}

ScriptedInputSource& ScriptedInputSource::KeyUp(int frame, Key key) {
  return Add({frame, {InputEvent::Type::KeyUp, {}, key}});
}

ScriptedInputSource& ScriptedInputSource::FingerDown(int frame, long long finger) {
  return Add({frame, {InputEvent::Type::FingerDown, {}, Key::Unknown, finger}});
}

ScriptedInputSource& ScriptedInputSource::FingerUp(int frame, long long finger) {
  return Add({frame, {InputEvent::Type::FingerUp, {}, Key::Unknown, finger}});
}

void ScriptedInputSource::Poll(int frame, std::vector<InputEvent>& out) {
  // After polls for frames 2 and then 5, the second has delivered the actions for 3, 4 and 5.
  while (_next < _actions.size() && _actions[_next].frame <= frame) {
    InputEvent e = _actions[_next++].event;
    // Takes the position of the last delivered press or move, even one from this same poll.
    if (e.type == InputEvent::Type::PointerUp) e.position = _position;
    if (e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove) _position = e.position;
    out.push_back(e);
  }
}

}  // namespace gb
