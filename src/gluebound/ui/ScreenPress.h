#pragma once

#include <cstdint>

namespace gluebound {

/// The press rule of a screen with buttons: it takes one press while it is shown. A press that
/// acts (a continue, a rewarded request the ad front accepted) takes the screen until it hides,
/// so a double tap acts once and a press while a rewarded video runs is ignored. A handler that
/// waits for a result keeps the showing it was made in and is dropped once the screen hides.
class ScreenPress {
public:
  /// True for the first press since the screen showed (or since `Give`); false after that.
  bool Take() {
    if (_taken) return false;
    _taken = true;
    return true;
  }
  /// Lets the screen take a press again (a revive whose video was closed early stays on screen).
  void Give() { _taken = false; }
  bool taken() const { return _taken; }
  /// The screen showed or hid: a fresh press, and every waiting handler is stale.
  void NewShowing() {
    _taken = false;
    ++_showing;
  }
  /// The showing a handler made now belongs to.
  std::uint64_t showing() const { return _showing; }
  bool IsCurrent(std::uint64_t showing) const { return showing == _showing; }

private:
  bool _taken = false;
  std::uint64_t _showing = 0;
};

}  // namespace gluebound
