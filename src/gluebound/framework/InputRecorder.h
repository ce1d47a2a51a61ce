#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "gluebound/framework/InputSnapshot.h"
#include "platform/core/Component.h"

namespace gluebound {

class InputHistory;

enum class InputRecorderMode { Record = 0, Play = 1 };

/// Records the live pointer every frame into an `InputHistory` (a development tool; registered as
/// "InputRecorder" with the scene fields `SaveFile` and `Mode`).
///
/// Development builds (GLUEBOUND_DEVELOPMENT defined, or a build without NDEBUG) record; in any
/// other build the recorder destroys its own object at creation and logs
/// "Destroy InputRecorder since it is not an editor mode."
class InputRecorder : public gb::Component {
public:
  /// Whether this build records. A static so that tests can try both kinds of build.
  static bool developmentBuild;

  /// The history asset `Save` writes.
  InputHistory* SaveFile = nullptr;
  /// Seconds recorded (game time).
  float duration = 0;
  InputRecorderMode Mode = InputRecorderMode::Record;
  std::vector<InputSnapshot> history;

  InputRecorder() { history.reserve(1800); }  // half a minute at 60 frames/s before any growth
  ~InputRecorder() override;

  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;

  /// Copies the recording into `SaveFile` (its `duration` = the last snapshot's time, 0 for an
  /// empty recording) and writes it with the deep save. False, after logging, without a
  /// `SaveFile` or when the file cannot be written.
  bool Save();

  /// `--record FILE`: a recorder on a new object kept across loads, recording from now on and
  /// writing its history to `file` (deep-save text) when the application quits. Returns it, or
  /// null in a build that does not record.
  static InputRecorder* StartRecording(const std::filesystem::path& file);

private:
  void CopyToSaveFile();

  std::unique_ptr<InputHistory> _ownedHistory;  // StartRecording's own SaveFile
  std::filesystem::path _quitFile;              // where StartRecording's history goes at quit
};

}  // namespace gluebound
