#pragma once

#include "platform/haptics/HapticType.h"

namespace gb {

/// What plays haptic pulses: a rumble device, nothing, or a recorder in tests.
class HapticsBackend {
public:
  virtual ~HapticsBackend() = default;
  /// Plays one pulse and returns at once; pulses do not queue, a new one replaces a running one.
  virtual void Play(HapticType type) = 0;
};

}  // namespace gb
