#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioListenerSync.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

const bool registered = RegisterType<AudioListener>("AudioListener");

}  // namespace

void AudioListener::OnEnable() {
  AudioListenerSync& sync = AudioListenerSync::Of(engine());
  sync.Add(*this);
  sync.Sync();
}

void AudioListener::OnDisable() {
  // Without a sync (the engine going down) there is nothing to leave.
  if (AudioListenerSync* sync = engine().FindService<AudioListenerSync>()) sync->Remove(*this);
}

}  // namespace gb
