/*
 * Starts pointer replay and recording at the beginning of a run and finishes a recording at its
 * end.
 */
#include "app/InputCapture.h"

#include "gluebound/framework/input/InputManager.h"
#include "gluebound/framework/input/InputRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gluebound {

bool InputCapture::Begin(gb::Engine& engine, const std::string& recordPath, const std::string& replayPath) {
  // Replay comes first, so an unusable replay file returns before any recording has started.
  if (!replayPath.empty() && !InputManager::Of(engine).StartReplay(replayPath)) return false;
  if (!recordPath.empty()) {
    _recorder = InputRecorder::StartRecording(recordPath);
    if (!_recorder) {
      gb::Log::Error("--record: this build does not record input");
      return false;
    }
    gb::Log::Info("Recording the pointer to " + recordPath);
  }
  return true;
}

bool InputCapture::End() {
  InputRecorder* recorder = _recorder.Get();
  // Cleared before stopping, so a second End finds no recorder and returns true.
  _recorder = nullptr;
  return !recorder || recorder->StopRecording();
}

}  // namespace gluebound
