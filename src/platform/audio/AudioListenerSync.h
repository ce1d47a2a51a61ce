#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"

namespace gb {

class AudioListener;

/// Puts the ears of one engine where they belong, once a frame in the render phase: after
/// `LateUpdate` and animation, so a camera that follows the player in either is heard from where
/// it is drawn in the same frame. The last enabled `AudioListener` wins; with none, the main
/// camera listens (position, forward and up); with neither the pose stays.
class AudioListenerSync : public EngineService {
public:
  /// The engine's sync, made on first use (the executable makes it at start-up).
  static AudioListenerSync& Of(Engine& engine);

  explicit AudioListenerSync(Engine& engine);
  ~AudioListenerSync() override;
  AudioListenerSync(const AudioListenerSync&) = delete;
  AudioListenerSync& operator=(const AudioListenerSync&) = delete;

  /// Moves the listener now (the render phase calls it every frame).
  void Sync();

private:
  friend class AudioListener;
  void Add(AudioListener& listener);
  void Remove(AudioListener& listener);

  Engine& _engine;
  int _phaseHandler = 0;
  std::vector<AudioListener*> _listeners;  // enabled ones, in the order they were enabled
};

}  // namespace gb
