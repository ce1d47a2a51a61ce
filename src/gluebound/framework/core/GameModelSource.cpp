/*
 * Finds the model source through the engine's type lookup, preferring active objects.
 */
#include "gluebound/framework/core/GameModelSource.h"

#include "platform/core/Engine.h"

namespace gluebound {

GameModelSource* GameModelSource::Find(const gb::Engine& engine) {
  return engine.FindObjectOfTypePreferActive<GameModelSource>();
}

}  // namespace gluebound
