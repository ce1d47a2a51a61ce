#pragma once

#include <filesystem>
#include <memory>

#include "gluebound/framework/input/IInputProvider.h"

namespace gluebound {

/// The one pointer source that game play reads. Process-wide, main thread only.
class InputManager {
public:
  InputManager() = delete;

  /// The current provider; never null (a live `InputProvider` until something else is set).
  static IInputProvider& Provider();
  /// Replaces the provider; null installs a new live one.
  static void SetProvider(std::unique_ptr<IInputProvider> provider);
  /// Installs a new live provider.
  static void Init();

  /// Development replay (`--replay FILE`): reads a history written by the recorder and makes a
  /// `PlayBackInputProvider` over it the provider. False, after logging, when the file cannot be
  /// used; the provider is then unchanged.
  static bool StartReplay(const std::filesystem::path& file);
};

}  // namespace gluebound
