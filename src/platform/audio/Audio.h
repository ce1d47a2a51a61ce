#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace gb {

/// How the sound back end is chosen.
struct AudioSettings {
  bool enabled = true;  ///< false: silent back end without trying a device
  std::string device;   ///< OpenAL device name; empty = the default output

  /// From the environment: GLUEBOUND_AUDIO=off disables sound (tests, CI), GLUEBOUND_AUDIO_DEVICE
  /// names the device.
  static AudioSettings FromEnvironment();
};

/// The sound service: the back end every `AudioSource` plays through, and the master volume.
/// Main thread only.
///
/// The back end is opened on first use with `AudioSettings::FromEnvironment()`: OpenAL on the
/// default device, or, when there is no device (or sound is switched off), a silent back end
/// that keeps the timing of every voice. Either way one line is logged and the game goes on.
class Audio {
public:
  Audio() = delete;

  /// Opens the back end now with these settings (closing the current one).
  static void Open(const AudioSettings& settings);
  /// The back end, opened on first use.
  static AudioBackend& Backend();
  /// Replaces the back end (tests); the master volume and listener carry over. Null closes it, so
  /// the next use opens the default again. Returns the previous one.
  static std::unique_ptr<AudioBackend> Install(std::unique_ptr<AudioBackend> backend);
  /// Closes the device; the app calls it at exit (before SDL_Quit).
  static void Shutdown();

  /// The master listener volume, 0..1 (values outside are clamped).
  static float masterVolume();
  static void SetMasterVolume(float volume);
  static const ListenerPose& listener();
  static void SetListener(const ListenerPose& pose);
};

}  // namespace gb
