#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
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
  gameObject().engine().platform().audio().SetListener({t.position(), t.forward(), t.up()});
}

}  // namespace gb
