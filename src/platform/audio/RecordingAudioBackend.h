#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/SilentAudioBackend.h"

namespace gb {

/// A silent back end that also writes down every sound started (tests).
class RecordingAudioBackend final : public SilentAudioBackend {
public:
  struct Played {
    std::string clip;     ///< the clip's name
    VoiceParams params;
    VoiceId voice = 0;
    int frame = 0;        ///< engine frame number
    double time = 0;      ///< game time (scaled) when it started
    double unscaledTime = 0;
  };

  std::string_view Name() const override { return "recording"; }
  VoiceId Start(const AudioClip& clip, const VoiceParams& params) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void SetPaused(bool paused) override { _paused = paused; }
  /// Sound is held (Audio::SetPaused).
  bool paused() const { return _paused; }

  /// The parameters a voice sounds with now (as started, then updated); null once it has ended.
  const VoiceParams* paramsOf(VoiceId voice) const;

  const std::vector<Played>& played() const { return _played; }
  const std::vector<VoiceId>& stopped() const { return _stopped; }
  void Clear() {
    _played.clear();
    _stopped.clear();
  }

private:
  std::vector<Played> _played;
  std::unordered_map<VoiceId, VoiceParams> _current;
  std::vector<VoiceId> _stopped;
  bool _paused = false;
};

}  // namespace gb
