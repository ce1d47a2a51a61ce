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

/// The sound service of one platform: the back end every `AudioSource` plays through, the master
/// volume and the listener. Main thread only.
///
/// It starts silent (a back end that keeps the timing of every voice but makes no sound); `Open`
/// picks OpenAL on a device, or stays silent when there is none (or sound is switched off). Either
/// way one line is logged and the game goes on.
class Audio {
public:
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Opens the back end with these settings (closing the current one first: one device at a time).
  void Open(const AudioSettings& settings);
  AudioBackend& Backend() { return *_backend; }
  const AudioBackend& Backend() const { return *_backend; }
  /// Replaces the back end (a recorder in tests); the master volume and listener carry over. Null
  /// goes back to a silent one.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  /// The master listener volume, 0..1 (values outside are clamped).
  float masterVolume() const { return _masterVolume; }
  void SetMasterVolume(float volume);
  /// Holds all sound while the game is paused (the window out of focus); carried over to a new
  /// back end.
  void SetPaused(bool paused);
  bool paused() const { return _paused; }
  const ListenerPose& listener() const { return _listener; }
  void SetListener(const ListenerPose& pose);

private:
  std::unique_ptr<AudioBackend> _backend;
  float _masterVolume = 1;
  bool _paused = false;
  ListenerPose _listener;
};

}  // namespace gb
