/*
 * Holds the provider that game play reads and exchanges it for a live or a replaying one. The
 * constructor and SetProvider both put a live provider in place when none is given, which keeps
 * the pointer non-null. StartReplay loads the whole recording before it calls SetProvider, so a
 * failed load changes nothing.
 */
#include "gluebound/framework/input/InputManager.h"

#include <string>

#include "gluebound/framework/input/InputHistory.h"
#include "gluebound/framework/input/InputProvider.h"
#include "gluebound/framework/input/PlayBackInputProvider.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gluebound {

InputManager::InputManager() : _provider(std::make_unique<InputProvider>()) {}

InputManager& InputManager::Of(const gb::Engine& engine) { return engine.platform().Service<InputManager>(); }

void InputManager::SetProvider(std::unique_ptr<IInputProvider> provider) {
  _provider = provider ? std::move(provider) : std::make_unique<InputProvider>();
}

bool InputManager::StartReplay(const std::filesystem::path& file) {
  InputHistory recording;
  std::string error;
  if (!recording.ReadFile(file, error)) {
    gb::Log::Error("Replay not started: " + error);
    return false;
  }
  // The count is read here because the next statement moves the snapshots out.
  gb::Log::Info("Replaying " + std::to_string(recording.history.size()) + " input snapshots from " + file.string());
  SetProvider(std::make_unique<PlayBackInputProvider>(std::move(recording.history)));
  return true;
}

}  // namespace gluebound
