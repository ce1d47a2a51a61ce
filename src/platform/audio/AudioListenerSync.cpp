/*
 * Feeds one listener pose to the platform's audio, taken from the scene each frame. The
 * constructor hooks Sync into the render phase, and AudioListener enrols and leaves through Add
 * and Remove, which edit the list whose last entry Sync reads.
 */
#include "platform/audio/AudioListenerSync.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/context/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace gb {
namespace {

ListenerPose PoseOf(const Transform& t) { return {t.position(), t.forward(), t.up()}; }

}  // namespace

AudioListenerSync& AudioListenerSync::Of(Engine& engine) {
  if (auto* sync = engine.FindService<AudioListenerSync>()) return *sync;
  return engine.AddService(std::make_unique<AudioListenerSync>(engine));
}

AudioListenerSync::AudioListenerSync(Engine& engine) : _engine(engine) {
  _phaseHandler = engine.AddPhaseHandler(FramePhase::Render, [this] { Sync(); });
}

// The handler captures this, so it has to go before the object does.
AudioListenerSync::~AudioListenerSync() { _engine.RemovePhaseHandler(_phaseHandler); }

void AudioListenerSync::Sync() {
  const Transform* ears = nullptr;
  if (!_listeners.empty()) {
    ears = &_listeners.back()->transform();
  } else if (const Camera* camera = Camera::main(_engine)) {
    ears = &camera->transform();
  }
  if (ears) _engine.platform().audio().SetListener(PoseOf(*ears));
}

void AudioListenerSync::Add(AudioListener& listener) {
  // Removing first keeps a listener from being listed twice; adding it again moves it to the back,
  // where it wins.
  Remove(listener);
  _listeners.push_back(&listener);
}

void AudioListenerSync::Remove(AudioListener& listener) { std::erase(_listeners, &listener); }

}  // namespace gb
