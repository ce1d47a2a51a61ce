#pragma once

#include <vector>

#include "platform/input/InputEvent.h"

namespace gb {

/// Where pointer and key events come from: the SDL window, a script (tests, the bot) or nothing
/// (headless runs).
class InputSource {
public:
  virtual ~InputSource() = default;
  /// Appends, oldest first, the events that arrived for frame `frame` (1 for the first frame)
  /// since the previous call.
  virtual void Poll(int frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace gb
