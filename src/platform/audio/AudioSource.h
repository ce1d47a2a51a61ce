#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace gb {

class AudioClip;

/// Plays clips from a scene object: its own `clip` (`Play`, optionally looping) and any number of
/// overlapping one-shots (`PlayOneShot`). Field changes (volume, loop, 3D settings) and the
/// object's position reach the sounds already playing in the same frame's LateUpdate.
/// Disabling or destroying the source silences it.
class AudioSource : public Component {
public:
  AudioClip* clip = nullptr;
  float volume = 1;          ///< 0..1
  bool loop = false;         ///< applies to `Play`, never to one-shots
  bool playOnAwake = false;  ///< play `clip` each time the source is enabled
  float spatialBlend = 0;    ///< 0 = 2D, 1 = fully 3D at the object's position
  float minDistance = 1;     ///< 3D: full volume up to here
  float maxDistance = 500;   ///< 3D: linear fall to silence at this distance

  /// Starts `clip` from the beginning (restarting it when it plays already).
  void Play();
  /// Silences the source: its clip and every one-shot still playing.
  void Stop();
  /// Plays `oneShot` once at `volume` × `volumeScale`, on top of whatever else plays.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  /// Something started on this source still sounds: its clip or a one-shot. Rules such as "only
  /// when the source is quiet" mean both.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

private:
  struct Voice {
    VoiceId id;
    float volumeScale;
    bool oneShot;
  };
  VoiceParams Params(const Voice& voice) const;
  void StartVoice(AudioClip* sound, float volumeScale, bool oneShot);

  std::vector<Voice> _voices;
};

}  // namespace gb
