#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/RunOptions.h"
#include "gluebound/framework/input/ReplayFile.h"
#include "platform/input/InputSource.h"

namespace gluebound {

/// `--record FILE` and `--replay FILE`: a run written down as it is played, and repeated from
/// what was written.
///
/// A recording keeps what a run needs to repeat (ReplayFile): the seed and the switches that
/// change play, and for every frame its time step, the pointer and key events that reached the
/// game, screen sizes, focus changes and ads closed by their button. A replay takes its seed and
/// those switches from the file, runs each frame with the recorded step and feeds the recorded
/// events where the live ones would come in, for as many frames as were recorded; in or out of
/// a window, it comes to the same run (the data folder has to hold the saves the recording
/// started from, a fresh folder for a fresh recording).
class RunCapture {
public:
  /// The settings a recording keeps: the seed (when the run set one) and the switches that
  /// change play.
  static void WriteSettings(const RunOptions& options, std::optional<std::uint32_t> seed, bool windowed,
                            ReplayFile& file);
  /// Puts the recorded settings into `options` (seed, drivers, ads, remote configuration, scene,
  /// levels, and the frame count unless `--frames` asks for fewer); `windowed` = the recording
  /// was made in a window. False with `error` for a setting this build cannot take.
  static bool ReadSettings(const ReplayFile& file, RunOptions& options, bool& windowed, std::string& error);

  /// Reads the replay; false, after logging, when it cannot be used.
  bool StartReplay(const std::string& path);
  /// Starts a recording into `path`, written by End.
  void StartRecording(const std::string& path, const RunOptions& options, std::optional<std::uint32_t> seed,
                      bool windowed);

  bool replaying() const { return _replaying; }
  bool recording() const { return !_recordPath.empty(); }
  const ReplayFile& file() const { return _file; }

  /// The source that play reads: the recorded events in a replay; else `live`, noted while
  /// recording. Valid while this capture lives.
  gb::InputSource* Source(gb::InputSource* live);

  /// Starts the next frame. Recording: notes its `step` and the screen `size`, and returns
  /// `step`. Replay: returns the recorded step (call `frameEvents` for the rest).
  double BeginFrame(double step, glm::ivec2 size);
  /// The events of the frame begun last (replay).
  std::span<const ReplayFile::Event> frameEvents() const;
  /// Recording: the focus changed before the next frame, after `pausedSeconds` without frames.
  void NoteFocus(bool focused, double pausedSeconds);
  /// Recording: the player closed the shown ad in the frame begun last.
  void NoteAdClosed();

  /// Ends a recording and writes its file; false, after logging, when it cannot be written.
  bool End();

private:
  class CaptureSource;

  void Note(const ReplayFile::Event& event);

  ReplayFile _file;
  bool _replaying = false;
  std::string _recordPath;
  bool _full = false;
  std::size_t _frame = 0;  // frames begun
  glm::ivec2 _size{0};
  std::vector<ReplayFile::Event> _pending;  // noted before the next frame began
  gb::InputSource* _live = nullptr;
  std::unique_ptr<gb::InputSource> _source;
};

}  // namespace gluebound
