/*
 * Simulates playback with end times instead of sound. Start stores when a voice will end, and
 * IsPlaying compares that with Now, so voices expire without a frame callback.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <iterator>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace gb {

double SilentAudioBackend::Now() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->time().unscaledTime : 0.0;
}

VoiceId SilentAudioBackend::Start(const AudioClip& clip, const VoiceParams& params) {
  if (clip.frameCount() == 0) return 0;
  Prune();
  VoiceId id = NewVoiceId();
  // A 2.5 second clip started at 10 ends at 12.5.
  _voices[id] = {Now() + clip.length(), params.loop};
  return id;
}

void SilentAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
  auto it = _voices.find(voice);
  if (it == _voices.end() || !IsPlaying(voice)) return;
  // The end time is kept, so turning looping off after it has passed ends the voice at once.
  it->second.loop = params.loop;
}

void SilentAudioBackend::Stop(VoiceId voice) { _voices.erase(voice); }

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = _voices.find(voice);
  return it != _voices.end() && (it->second.loop || Now() < it->second.endsAt);
}

void SilentAudioBackend::Prune() {
  // Finished voices are dropped lazily so the map stays as small as what actually sounds.
  for (auto it = _voices.begin(); it != _voices.end();)
    it = IsPlaying(it->first) ? std::next(it) : _voices.erase(it);
}

}  // namespace gb
