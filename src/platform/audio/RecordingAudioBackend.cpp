/*
 * Adds a log of starts and stops to the silent backend, which still decides which voices are
 * playing. Each override calls its base version and keeps _current in step.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace gb {

VoiceId RecordingAudioBackend::Start(const AudioClip& clip, const VoiceParams& params) {
  VoiceId voice = SilentAudioBackend::Start(clip, params);
  // Refused starts are logged too, with voice 0; without an engine the frame and times stay 0.
  Played entry{clip.name(), params, voice, 0, 0, 0};
  if (Engine* engine = Engine::TryCurrent()) {
    entry.frame = engine->time().frameCount;
    entry.time = engine->time().time;
    entry.unscaledTime = engine->time().unscaledTime;
  }
  _played.push_back(std::move(entry));
  if (voice) _current[voice] = params;
  return voice;
}

void RecordingAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
  SilentAudioBackend::Update(voice, params);
  if (IsPlaying(voice)) _current[voice] = params;
}

const VoiceParams* RecordingAudioBackend::paramsOf(VoiceId voice) const {
  auto it = _current.find(voice);
  return it != _current.end() && IsPlaying(voice) ? &it->second : nullptr;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  // Checked before the base call, which would make the voice look ended.
  if (IsPlaying(voice)) _stopped.push_back(voice);
  SilentAudioBackend::Stop(voice);
  _current.erase(voice);
}

}  // namespace gb
