#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {

const bool registered = RegisterType<AudioListener>("AudioListener");

}  // namespace

void AudioListener::OnEnable() { Follow(); }

void AudioListener::LateUpdate() { Follow(); }

void AudioListener::Follow() {
  const Transform& t = transform();
  Audio::SetListener({t.position(), t.forward(), t.up()});
}

}  // namespace gb
