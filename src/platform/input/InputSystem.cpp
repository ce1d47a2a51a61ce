/*
 * Turns the events polled for a frame into press and release flags that last one frame and held
 * state that carries over. Events first update the raw pointer, keys and fingers in arrival order;
 * only then is the game's pointer derived, since it needs the raw flags and the final held state.
 * Capture changes only that derived pointer, so the raw one still notices when an ignored press
 * ends.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cstddef>

namespace gb {

bool InputSystem::Test(const std::bitset<kKeyCount>& set, Key key) {
  auto index = static_cast<std::size_t>(key);
  return index < kKeyCount && set.test(index);
}

void InputSystem::BeginFrame(int frame) {
  _pointer.down = _pointer.up = false;
  _keysDown.reset();
  _keysUp.reset();
  _events.clear();
  // Counted before polling, so a finger carried over and lifted in this frame still counts.
  _mostFingers = static_cast<int>(_fingers.size());
  if (_source) _source->Poll(frame, _events);
  for (const InputEvent& e : _events) Apply(e);
  UpdateSeenPointer();
}

void InputSystem::UpdateSeenPointer() {
  const bool gameWasHolding = _seen.held;
  _seen.position = _pointer.position;
  if (_pointerCaptured) {
    _seen.down = _seen.held = false;
    _seen.up = gameWasHolding;
    // Refreshed every captured frame, so a press released under the capture leaves nothing to
    // ignore afterwards.
    _ignoreUntilRelease = _pointer.held;
    return;
  }
  if (_ignoreUntilRelease) {
    // `down` can only be set once the old press was released, so either of these ends it.
    if (_pointer.held && !_pointer.down) {
      _seen.down = _seen.held = _seen.up = false;
      return;
    }
    // A release and a new press in one frame give down and held here, but no up.
    _ignoreUntilRelease = false;
    _seen.down = _pointer.down;
    _seen.held = _pointer.held;
    // The release belongs to the ignored press; only a whole new tap in this frame is the game's.
    _seen.up = _pointer.down && _pointer.up && !_pointer.held;
    return;
  }
  _seen.down = _pointer.down;
  _seen.held = _pointer.held;
  _seen.up = _pointer.up;
}

void InputSystem::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::PointerDown:
      _pointer.position = e.position;
      if (!_pointer.held) _pointer.down = true;
      _pointer.held = true;
      return;
    case InputEvent::Type::PointerMove:
      _pointer.position = e.position;
      return;
    case InputEvent::Type::PointerUp:
      _pointer.position = e.position;
      if (_pointer.held) _pointer.up = true;
      _pointer.held = false;
      return;
    case InputEvent::Type::FingerDown:
      if (std::find(_fingers.begin(), _fingers.end(), e.finger) == _fingers.end()) _fingers.push_back(e.finger);
      _mostFingers = std::max(_mostFingers, static_cast<int>(_fingers.size()));
      return;
    case InputEvent::Type::FingerUp:
      std::erase(_fingers, e.finger);
      return;
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp: {
      auto index = static_cast<std::size_t>(e.key);
      if (e.key == Key::Unknown || index >= kKeyCount) return;
      bool press = e.type == InputEvent::Type::KeyDown;
      // Repeated key-down events for a held key set no new down flag.
      if (press && !_keysHeld.test(index)) _keysDown.set(index);
      if (!press && _keysHeld.test(index)) _keysUp.set(index);
      _keysHeld.set(index, press);
      return;
    }
  }
}

}  // namespace gb
