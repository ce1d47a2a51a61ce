#pragma once

#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace gb {

/// Plays nothing but keeps time like a device would: a voice counts as playing for its clip's
/// length (until stopped when looping), so game rules such as "only when the source is quiet"
/// behave the same with and without sound. Time is the current engine's unscaled time (sound
/// is not slowed by the time scale), which makes headless runs repeat exactly.
class SilentAudioBackend : public AudioBackend {
public:
  std::string_view Name() const override { return "silent"; }
  VoiceId Start(const AudioClip& clip, const VoiceParams& params) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetListener(const ListenerPose& pose) override { _listener = pose; }
  void SetMasterVolume(float volume) override { _masterVolume = volume; }

  const ListenerPose& listener() const { return _listener; }
  float masterVolume() const { return _masterVolume; }

protected:
  /// The clock voices are timed against.
  static double Now();

private:
  struct Voice {
    double endsAt;  // unscaled seconds; ignored while looping
    bool loop;
  };
  void Prune();

  std::unordered_map<VoiceId, Voice> _voices;
  ListenerPose _listener;
  float _masterVolume = 1;
};

}  // namespace gb
