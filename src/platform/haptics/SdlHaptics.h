#pragma once

#include "platform/haptics/HapticsBackend.h"

namespace gb {

/// Strength and length of one rumble pulse.
struct RumblePulse {
  float strength = 0;  ///< 0..1
  int milliseconds = 0;
};

/// Rumble through SDL: the first haptic device with rumble, else the first game controller that
/// can rumble. Devices are looked for once, when the back end is made (SDL's haptic subsystem is
/// started then, not before); a device plugged in later is not picked up. Without a device, or
/// once the device fails, every pulse is a no-op and that is logged once.
class SdlHaptics final : public HapticsBackend {
public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void Play(HapticType type) override;
  /// A device was found and still works.
  bool hasDevice() const { return _haptic || _controller; }

  /// How each type feels: ticks are short and soft, impacts grow in strength, notifications
  /// (success, warning, failure) are longer.
  static RumblePulse PulseFor(HapticType type);

private:
  void Lost(const char* why);

  void* _haptic = nullptr;      // SDL_Haptic*; SDL types stay out of this header
  void* _controller = nullptr;  // SDL_GameController*
  unsigned _subsystems = 0;     // what this back end started, and must stop
  bool _noDeviceLogged = false;
};

}  // namespace gb
