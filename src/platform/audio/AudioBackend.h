#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

namespace gb {

class AudioClip;

/// One sound playing on a back end. 0 is "no voice"; ids are unique for the whole process (across
/// back ends too), so a stale id is simply a voice that is no longer playing.
using VoiceId = std::uint64_t;

/// How a voice sounds. Positions are world coordinates (y up, +z forward, left-handed).
struct VoiceParams {
  float gain = 1;          ///< 0..1, before the master volume
  bool loop = false;
  float spatialBlend = 0;  ///< 0 = plain 2D sound, 1 = fully 3D; see OpenAlBackend for values between
  glm::vec3 position{0.0f};
  float minDistance = 1;    ///< full volume up to this distance (3D)
  float maxDistance = 500;  ///< volume falls linearly to 0 at this distance (3D)
};

/// Where the ears are.
struct ListenerPose {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0, 0, 1};
  glm::vec3 up{0, 1, 0};
};

/// What plays sounds: OpenAL, nothing (no device), or a recorder (tests). Main thread only.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual std::string_view Name() const = 0;

  /// Starts a loaded clip on a new voice; 0 when it cannot be played (no samples, no voice free).
  virtual VoiceId Start(const AudioClip& clip, const VoiceParams& params) = 0;
  /// New gain, loop and position for a voice; a finished or unknown voice is ignored.
  virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
  virtual void Stop(VoiceId voice) = 0;
  /// Still sounding (a looping voice until stopped).
  virtual bool IsPlaying(VoiceId voice) const = 0;

  virtual void SetListener(const ListenerPose& pose) = 0;
  /// 0..1, applied on top of every voice's gain.
  virtual void SetMasterVolume(float volume) = 0;
  /// True holds every sounding voice where it is (it still counts as playing), false lets them go
  /// on. Back ends that keep time by the engine's clock need nothing: it stands still while the
  /// game is paused.
  virtual void SetPaused(bool paused) { (void)paused; }

protected:
  /// A fresh voice id for a back end to hand out.
  static VoiceId NewVoiceId();
};

}  // namespace gb
