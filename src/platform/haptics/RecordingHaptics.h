#pragma once

#include <vector>

#include "platform/haptics/HapticsBackend.h"

namespace gb {

/// Remembers every pulse asked for, in order (tests).
class RecordingHaptics final : public HapticsBackend {
public:
  void Play(HapticType type) override { _played.push_back(type); }
  const std::vector<HapticType>& played() const { return _played; }
  void Clear() { _played.clear(); }

private:
  std::vector<HapticType> _played;
};

}  // namespace gb
