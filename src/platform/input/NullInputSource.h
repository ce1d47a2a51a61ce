#pragma once

#include "platform/input/InputSource.h"

namespace gb {

/// No pointer and no keys: headless runs without a bot.
class NullInputSource final : public InputSource {
public:
  void Poll(int, std::vector<InputEvent>&) override {}
};

}  // namespace gb
