#pragma once

#include <bitset>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/InputSource.h"

namespace gb {

/// The pointer as seen during one frame.
struct PointerState {
  bool down = false;  ///< pressed during this frame
  bool held = false;  ///< down once this frame's events are applied
  bool up = false;    ///< released during this frame
  glm::vec2 position{0.0f};  ///< pixels, origin at the bottom-left corner; last known position
};

/// Latches the events of an `InputSource` into per-frame state at the start of every frame, and
/// is what `Input` reads: the platform of the current engine owns the one it reads.
///
/// A press and a release that both arrive before one frame (a quick tap) give that frame `down`
/// and `up` with `held` false, so no tap is lost to a slow frame.
class InputSystem {
public:
  /// Reads from `source` (not owned; it must outlive its use here); null means no input at all.
  explicit InputSystem(InputSource* source = nullptr) : _source(source) {}
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// Replaces the source (the bot takes over from the finger; not owned); the held state carries
  /// over. Null means no input at all.
  void SetSource(InputSource* source) { _source = source; }
  InputSource* source() const { return _source; }

  /// Takes the source's events for `frame` and computes this frame's down/held/up. Call once
  /// per frame, before the engine runs it.
  void BeginFrame(int frame);

  /// While something above the game (a full-screen ad) holds the pointer, the game sees it
  /// released: a press it was holding ends with `up` at the next frame, and no press made while
  /// captured, or still held when the capture ends, reaches it until that press is released.
  /// Keys are not captured.
  void SetPointerCaptured(bool captured) { _pointerCaptured = captured; }
  bool pointerCaptured() const { return _pointerCaptured; }

  /// The pointer as the game sees it this frame.
  const PointerState& pointer() const { return _seen; }
  bool keyDown(Key key) const { return Test(_keysDown, key); }
  bool keyHeld(Key key) const { return Test(_keysHeld, key); }
  bool keyUp(Key key) const { return Test(_keysUp, key); }
  /// Fingers on the touch screen once this frame's events are applied (0 with a mouse).
  int fingersDown() const { return static_cast<int>(_fingers.size()); }
  /// The most fingers that were down at once during this frame: three fingers landing in one
  /// frame and one lifting again still count as three.
  int mostFingersDown() const { return _mostFingers; }

private:
  static bool Test(const std::bitset<kKeyCount>& set, Key key);
  void Apply(const InputEvent& event);
  void UpdateSeenPointer();

  InputSource* _source = nullptr;
  std::vector<InputEvent> _events;
  PointerState _pointer;  // what the source says
  PointerState _seen;     // what the game sees: `_pointer` unless captured
  bool _pointerCaptured = false;
  bool _ignoreUntilRelease = false;  // the press now held began under (or before) a capture
  std::bitset<kKeyCount> _keysDown, _keysHeld, _keysUp;
  std::vector<long long> _fingers;  // numbers of the fingers down
  int _mostFingers = 0;
};

}  // namespace gb
