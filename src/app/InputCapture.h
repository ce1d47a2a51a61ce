#pragma once

#include <string>

#include "platform/core/Ref.h"

namespace gb {
class Engine;
}  // namespace gb

namespace gluebound {

class InputRecorder;

/// The `--record FILE` and `--replay FILE` switches: pointer recording and playback for
/// development, through the framework's InputRecorder and InputManager.
///
/// A recording holds the live pointer of every frame from the first one on; a replay makes the
/// recorded pointer the provider that play reads (InputManager::Provider) for the whole run.
class InputCapture {
public:
  /// Starts whatever the paths ask for; an empty path asks for nothing. Call after the boot scene
  /// is loaded. False, after logging, when the replay file cannot be used or this build does not
  /// record.
  bool Begin(gb::Engine& engine, const std::string& recordPath, const std::string& replayPath);
  /// Ends a recording and writes its file. False, after logging, when the file cannot be written.
  /// Call before the engine is told the application quits.
  bool End();

private:
  gb::Ref<InputRecorder> _recorder;
};

}  // namespace gluebound
