#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "gluebound/framework/input/InputSnapshot.h"
#include "platform/core/Component.h"

namespace gluebound {

class InputHistory;

enum class InputRecorderMode { Record = 0, Play = 1 };

/// Records the live pointer every frame into an `InputHistory` (a development tool; registered as
/// "InputRecorder" with the scene fields `SaveFile` and `Mode`).
///
/// Development builds (the platform's build flavour) record; in a release build the recorder
/// destroys its own object at creation and logs
/// "Destroy InputRecorder since it is not an editor mode."
class InputRecorder : public gb::Component {
public:
  /// The history asset `Save` writes.
  InputHistory* SaveFile = nullptr;
  /// Seconds recorded (game time).
  float duration = 0;
  InputRecorderMode Mode = InputRecorderMode::Record;
  std::vector<InputSnapshot> history;

  // Both out of line: the owned history is an incomplete type here, so that including this
  // header does not drag InputHistory in.
  InputRecorder();
  ~InputRecorder() override;

  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;

  /// Copies the recording into `SaveFile` (its `duration` = the last snapshot's time, 0 for an
  /// empty recording) and writes it with the deep save. False, after logging, without a
  /// `SaveFile` or when the file cannot be written.
  bool Save();

  /// `--record FILE`: a recorder on a new object kept across loads, recording from now on into a
  /// history of its own that goes to `file` (deep-save text, what InputManager::StartReplay
  /// reads) on StopRecording or when the application quits, whichever comes first. Returns it,
  /// or null in a build that does not record.
  static InputRecorder* StartRecording(const std::filesystem::path& file);

  /// Ends the recording: nothing more is appended (Mode becomes Play) and the history is written
  /// to StartRecording's file, or with Save() for a recorder set up in a scene. The engine tears
  /// down without hooks, so a run that ends without NotifyApplicationQuit calls this itself.
  /// Returns false, after logging, when the file cannot be written; a second call writes again.
  bool StopRecording();

private:
  void CopyToSaveFile();

  std::unique_ptr<InputHistory> _ownedHistory;  // StartRecording's own SaveFile
  std::filesystem::path _file;                  // where StartRecording's history goes
  bool _written = false;                        // StopRecording ran; quit need not write again
};

}  // namespace gluebound
