#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace gb {
namespace {

// Our world is left-handed with +z forward; OpenAL's is right-handed with -z forward. Mirroring
// z maps one onto the other (x right and y up agree).
void ToAl(const glm::vec3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

#if defined(__EMSCRIPTEN__)
// Browsers start sound suspended until the player touches the page. The events that count as
// that touch are the end of a tap or a click and a key, not a touch's start: on the first of
// them every OpenAL context is resumed, and the listeners go once sound runs.
EM_JS(void, gb_audio_start_on_first_touch, (), {
  var events = ["touchend", "pointerup", "mouseup", "click", "keydown"];
  var resume = function() {
    var running = true;
    for (var id in AL.contexts) {
      var ctx = AL.contexts[id];
      if (ctx && ctx.audioCtx && ctx.audioCtx.state !== "running") {
        ctx.audioCtx.resume();
        running = false;
      }
    }
    if (running) events.forEach(function(e) { document.removeEventListener(e, resume, true); });
  };
  events.forEach(function(e) { document.addEventListener(e, resume, true); });
});
#endif

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const std::string& device, std::string& error) {
  ALCdevice* dev = alcOpenDevice(device.empty() ? nullptr : device.c_str());
  if (!dev) {
    error = device.empty() ? "no audio output device" : "audio device '" + device + "' cannot be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(dev, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    error = "audio device opened but no OpenAL context could be made";
    if (context) alcDestroyContext(context);
    alcCloseDevice(dev);
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->_device = dev;
  backend->_context = context;
  const ALCchar* spec = alcGetString(dev, ALC_DEVICE_SPECIFIER);
  backend->_name = std::string("OpenAL (") + (spec ? spec : "default") + ")";
  // Every 3D sound of the game uses linear roll-off; the clamped model keeps sounds inside the
  // minimum distance at full volume.
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
#if defined(__EMSCRIPTEN__)
  gb_audio_start_on_first_touch();
#endif
  return backend;
}

OpenAlBackend::~OpenAlBackend() {
  // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to
  // a source.
  for (Slot& slot : _slots) {
    alSourceStop(slot.source);
    alDeleteSources(1, &slot.source);
  }
  for (auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer.id);
  // The context is released first, as a current context must not be destroyed.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(_context));
  alcCloseDevice(static_cast<ALCdevice*>(_device));
}

void OpenAlBackend::ReportError(const char* what) {
  // Reading the error also clears it, so this happens even when the message is suppressed;
  // otherwise a later check would pick up the old code.
  ALenum code = alGetError();
  if (code == AL_NO_ERROR || _errorLogged) return;
  _errorLogged = true;  // one line is enough to know that sound misbehaves
  Log::Warning(std::string("audio: ") + what + " failed (OpenAL error " + std::to_string(code) + ")");
}

void OpenAlBackend::ReleaseDeadBuffers() {
  for (auto it = _buffers.begin(); it != _buffers.end();) {
    if (it->second.clipLife->alive) {
      ++it;
      continue;
    }
    // A buffer cannot be deleted while a source still holds it.
    for (Slot& slot : _slots)
      if (slot.buffer == it->second.id) {
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        slot.buffer = 0;
        slot.voice = 0;
      }
    alDeleteBuffers(1, &it->second.id);
    it = _buffers.erase(it);
  }
}

unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
  auto it = _buffers.find(&clip);
  // A matching address is not enough: the token tells this clip from an earlier one that lived at
  // the same place.
  if (it != _buffers.end() && it->second.clipLife == clip.Life()) return it->second.id;
  ReleaseDeadBuffers();  // a new clip may sit at the address of a destroyed one
  ALuint id = 0;
  alGenBuffers(1, &id);
  ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // OpenAL wants the size in bytes: 1000 stereo frames are 2000 samples, or 4000 bytes.
  alBufferData(id, format, clip.samples().data(),
               static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t)), clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    if (!_errorLogged) Log::Warning("audio: clip '" + clip.name() + "' cannot be handed to OpenAL");
    _errorLogged = true;
    return 0;
  }
  _buffers[&clip] = {id, clip.Life()};
  return id;
}

OpenAlBackend::Slot* OpenAlBackend::FindSlot(VoiceId voice) {
  // Id 0 marks a slot without a voice, so searching for it would return an idle slot.
  if (voice == 0) return nullptr;
  for (Slot& slot : _slots)
    if (slot.voice == voice) return &slot;
  return nullptr;
}

const OpenAlBackend::Slot* OpenAlBackend::FindSlot(VoiceId voice) const {
  return const_cast<OpenAlBackend*>(this)->FindSlot(voice);
}

OpenAlBackend::Slot* OpenAlBackend::FreeSlot() {
  // Slots stopped by hand hold id 0 and finished ones report a stopped state; both count as free
  // here.
  for (Slot& slot : _slots)
    if (!IsPlaying(slot.voice)) return &slot;
  if (static_cast<int>(_slots.size()) < kMaxVoices) {
    Slot slot;
    alGenSources(1, &slot.source);
    if (alGetError() != AL_NO_ERROR) return nullptr;  // the device has fewer sources than we asked for
    _slots.push_back(slot);
    return &_slots.back();
  }
  // Every voice is busy: the oldest one-shot makes way (a lost tail of a sound is less noticeable
  // than a missing new one). Looping voices are kept.
  Slot* oldest = nullptr;
  // The lowest voice id is taken as the oldest: with looping 7 and non-looping 9 and 12, 9 gives
  // way. The test is on the loop flag, so a clip started by Play without looping can be taken too.
  // If all loop, the result is null and Start returns 0.
  for (Slot& slot : _slots)
    if (!slot.loop && (!oldest || slot.voice < oldest->voice)) oldest = &slot;
  return oldest;
}

void OpenAlBackend::Apply(const Slot& slot, const VoiceParams& params) const {
  alSourcef(slot.source, AL_GAIN, std::clamp(params.gain, 0.0f, 1.0f));
  alSourcei(slot.source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  // A 2D sound sits at the listener's own position with no roll-off, so neither distance nor
  // direction changes it.
  if (params.spatialBlend <= 0) {
    const ALfloat origin[3] = {0, 0, 0};
    alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcefv(slot.source, AL_POSITION, origin);
    alSourcef(slot.source, AL_ROLLOFF_FACTOR, 0);
    return;
  }
  ALfloat position[3];
  ToAl(params.position, position);
  float minDistance = std::max(params.minDistance, 0.0f);
  alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_FALSE);
  alSourcefv(slot.source, AL_POSITION, position);
  alSourcef(slot.source, AL_REFERENCE_DISTANCE, minDistance);
  // Keeping the maximum at least 0.001 above the minimum stops the linear model from dividing by
  // zero.
  alSourcef(slot.source, AL_MAX_DISTANCE, std::max(params.maxDistance, minDistance + 1e-3f));
  // With minimum 1, maximum 500 and blend 0.5, a sound 250.5 away is halfway along the range and
  // gets a distance gain of 0.75.
  alSourcef(slot.source, AL_ROLLOFF_FACTOR, std::min(params.spatialBlend, 1.0f));
}

VoiceId OpenAlBackend::Start(const AudioClip& clip, const VoiceParams& params) {
  if (clip.frameCount() == 0) return 0;
  ALuint buffer = BufferFor(clip);
  if (!buffer) return 0;
  Slot* slot = FreeSlot();
  if (!slot) return 0;
  alSourceStop(slot->source);
  alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
  slot->buffer = buffer;
  slot->voice = NewVoiceId();
  slot->paused = false;
  slot->loop = params.loop;
  Apply(*slot, params);
  alSourcePlay(slot->source);
  ReportError("playing a sound");
  return slot->voice;
}

void OpenAlBackend::Update(VoiceId voice, const VoiceParams& params) {
  Slot* slot = FindSlot(voice);
  // A finished voice keeps its id until the slot is reused, so finding the slot does not prove
  // that it sounds.
  if (!slot || !IsPlaying(voice)) return;
  slot->loop = params.loop;
  Apply(*slot, params);
}

void OpenAlBackend::Stop(VoiceId voice) {
  Slot* slot = FindSlot(voice);
  if (!slot) return;
  alSourceStop(slot->source);
  slot->voice = 0;
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const {
  const Slot* slot = FindSlot(voice);
  if (!slot) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || (slot->paused && state == AL_PAUSED);
}

void OpenAlBackend::SetPaused(bool paused) {
  for (Slot& slot : _slots) {
    if (slot.voice == 0) continue;
    if (paused) {
      ALint state = AL_STOPPED;
      alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
      if (state != AL_PLAYING) continue;
      alSourcePause(slot.source);
      slot.paused = true;
    } else if (slot.paused) {
      alSourcePlay(slot.source);
      slot.paused = false;
    }
  }
}

void OpenAlBackend::SetListener(const ListenerPose& pose) {
  ALfloat position[3];
  ALfloat orientation[6];
  ToAl(pose.position, position);
  // The array holds forward in elements 0 to 2 and up in 3 to 5, the order AL_ORIENTATION expects.
  ToAl(pose.forward, orientation);
  ToAl(pose.up, orientation + 3);
  alListenerfv(AL_POSITION, position);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::SetMasterVolume(float volume) { alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f)); }

}  // namespace gb
