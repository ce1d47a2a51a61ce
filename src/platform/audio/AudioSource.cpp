/*
 * Keeps a list of the voices this source has started and turns its fields into backend parameters.
 * Play and PlayOneShot both go through StartVoice, which stores the id the backend returns;
 * LateUpdate then drops ended voices and sends fresh parameters to the rest. The backend decides
 * what still sounds, so the list may briefly hold voices that have ended.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

const bool registered = RegisterType<AudioSource>("AudioSource")
                            .Field("clip", &AudioSource::clip)
                            .Field("volume", &AudioSource::volume, 0.0, 1.0)
                            .Field("loop", &AudioSource::loop)
                            .Field("playOnAwake", &AudioSource::playOnAwake)
                            .Field("spatialBlend", &AudioSource::spatialBlend, 0.0, 1.0)
                            .Field("minDistance", &AudioSource::minDistance, 0.0, 1e6)
                            .Field("maxDistance", &AudioSource::maxDistance, 0.0, 1e6)
                            .Operation("Play", &AudioSource::Play)
                            .Operation("Stop", &AudioSource::Stop);

}  // namespace

VoiceParams AudioSource::Params(const Voice& voice) const {
  VoiceParams p;
  // The product is clamped, not each factor: volume 0.5 with scale 3 gives 1.5 and plays at 1,
  // while scale 1.5 gives 0.75.
  p.gain = std::clamp(volume * voice.volumeScale, 0.0f, 1.0f);
  p.loop = !voice.oneShot && loop;
  p.spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
  p.position = transform().position();
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  return p;
}

void AudioSource::StartVoice(AudioClip* sound, float volumeScale, bool oneShot) {
  // EnsureLoaded comes last, so a disabled or inactive source never causes a file read.
  if (!sound || !isActiveAndEnabled() || !sound->EnsureLoaded()) return;
  AudioBackend& backend = gameObject().engine().platform().audio().Backend();
  // Finished voices are dropped here and in LateUpdate, so the list holds what sounds.
  std::erase_if(_voices, [&](const Voice& v) { return !backend.IsPlaying(v.id); });
  // Params needs the scale and one-shot flag before an id exists, so the id starts at 0 and is
  // filled in by Start.
  Voice voice{0, volumeScale, oneShot};
  voice.id = backend.Start(*sound, Params(voice));
  // Id 0 means the backend started nothing, so there is no voice to track.
  if (voice.id) _voices.push_back(voice);
}

// The old clip voice is stopped even if StartVoice then refuses, as with a null clip; one-shots
// play on.
void AudioSource::Play() {
  AudioBackend& backend = gameObject().engine().platform().audio().Backend();
  for (const Voice& v : _voices)
    if (!v.oneShot) backend.Stop(v.id);
  std::erase_if(_voices, [](const Voice& v) { return !v.oneShot; });
  StartVoice(clip, 1, false);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) { StartVoice(oneShot, volumeScale, true); }

void AudioSource::Stop() {
  if (_voices.empty()) return;
  AudioBackend& backend = gameObject().engine().platform().audio().Backend();
  for (const Voice& v : _voices) backend.Stop(v.id);
  _voices.clear();
}

bool AudioSource::isPlaying() const {
  if (_voices.empty()) return false;
  const AudioBackend& backend = gameObject().engine().platform().audio().Backend();
  // Asks the backend because a listed voice may have ended since the last LateUpdate.
  return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return backend.IsPlaying(v.id); });
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  if (_voices.empty()) return;
  AudioBackend& backend = gameObject().engine().platform().audio().Backend();
  std::erase_if(_voices, [&](const Voice& v) { return !backend.IsPlaying(v.id); });
  for (const Voice& v : _voices) backend.Update(v.id, Params(v));
}

}  // namespace gb
