#include "platform/haptics/SdlHaptics.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "platform/core/Log.h"

namespace gb {
namespace {

SDL_Haptic* AsHaptic(void* p) { return static_cast<SDL_Haptic*>(p); }
SDL_GameController* AsController(void* p) { return static_cast<SDL_GameController*>(p); }

}  // namespace

RumblePulse SdlHaptics::PulseFor(HapticType type) {
  switch (type) {
    case HapticType::Selection: return {0.25f, 12};
    case HapticType::Success: return {0.55f, 60};
    case HapticType::Warning: return {0.7f, 80};
    case HapticType::Failure: return {0.9f, 110};
    case HapticType::LightImpact: return {0.35f, 20};
    case HapticType::MediumImpact: return {0.6f, 30};
    case HapticType::HeavyImpact: return {1.0f, 45};
  }
  return {};
}

SdlHaptics::SdlHaptics() {
  const Uint32 wanted = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;
  // Subsystems are reference counted by SDL: starting them here is safe whether or not the app
  // already has, and quitting exactly what we started leaves the app's own use untouched.
  if (SDL_InitSubSystem(wanted) != 0) {
    Lost((std::string("SDL haptics unavailable: ") + SDL_GetError()).c_str());
    return;
  }
  _subsystems = wanted;
  for (int i = 0; i < SDL_NumHaptics() && !_haptic; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
      _haptic = haptic;
    else
      SDL_HapticClose(haptic);
  }
  for (int i = 0; i < SDL_NumJoysticks() && !_haptic && !_controller; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (!controller) continue;
    if (SDL_GameControllerHasRumble(controller) == SDL_TRUE)
      _controller = controller;
    else
      SDL_GameControllerClose(controller);
  }
  if (!hasDevice()) Lost("no rumble device");
}

SdlHaptics::~SdlHaptics() {
  // After the app's SDL_Quit the handles are gone already; touching them would be a use after free.
  if (_subsystems == 0 || SDL_WasInit(_subsystems) != _subsystems) return;
  if (_haptic) SDL_HapticClose(AsHaptic(_haptic));
  if (_controller) SDL_GameControllerClose(AsController(_controller));
  SDL_QuitSubSystem(_subsystems);
}

void SdlHaptics::Play(HapticType type) {
  if (!hasDevice()) return;
  RumblePulse pulse = PulseFor(type);
  if (_haptic) {
    if (SDL_HapticRumblePlay(AsHaptic(_haptic), pulse.strength, static_cast<Uint32>(pulse.milliseconds)) != 0)
      Lost((std::string("rumble failed: ") + SDL_GetError()).c_str());
    return;
  }
  // Controllers have two motors: the low-frequency one carries the weight of an impact, the high
  // one the crispness of a tick, so short pulses lean on the high motor.
  auto level = [](float f) { return static_cast<Uint16>(std::clamp(f, 0.0f, 1.0f) * 65535.0f); };
  float lowShare = pulse.milliseconds >= 30 ? 1.0f : 0.4f;
  if (SDL_GameControllerRumble(AsController(_controller), level(pulse.strength * lowShare), level(pulse.strength),
                               static_cast<Uint32>(pulse.milliseconds)) != 0)
    Lost((std::string("rumble failed: ") + SDL_GetError()).c_str());
}

void SdlHaptics::Lost(const char* why) {
  if (_haptic) SDL_HapticClose(AsHaptic(_haptic));
  if (_controller) SDL_GameControllerClose(AsController(_controller));
  _haptic = _controller = nullptr;
  if (_noDeviceLogged) return;
  _noDeviceLogged = true;
  Log::Info(std::string("haptics: ") + why + "; haptic feedback is off");
}

}  // namespace gb
