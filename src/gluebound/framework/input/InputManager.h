#pragma once

#include <filesystem>
#include <memory>

#include "gluebound/framework/input/IInputProvider.h"

namespace gb {
class Engine;
}  // namespace gb

namespace gluebound {

/// The one pointer source that game play reads: one per platform (a service of the engine's
/// platform), a live `InputProvider` until something else is set. Main thread only.
class InputManager {
public:
  InputManager();

  /// The input manager of `engine`'s platform.
  static InputManager& Of(const gb::Engine& engine);

  /// The current provider; never null.
  IInputProvider& Provider() { return *_provider; }
  /// Replaces the provider; null sets a new live one.
  void SetProvider(std::unique_ptr<IInputProvider> provider);

  /// Development replay (`--replay FILE`): reads a history written by the recorder and makes a
  /// `PlayBackInputProvider` over it the provider. False, after logging, when the file cannot be
  /// used; the provider is then unchanged.
  bool StartReplay(const std::filesystem::path& file);

private:
  std::unique_ptr<IInputProvider> _provider;
};

}  // namespace gluebound
