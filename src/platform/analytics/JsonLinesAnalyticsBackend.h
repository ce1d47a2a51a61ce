#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsBackend.h"
#include "platform/files/SafeFile.h"

namespace gb {

/// Appends each event to a file as one line of JSON (JSON Lines):
///   {"time":1718000000123,"event":"progression","status":"start","progression":"Level 3"}
///   {"time":...,"event":"design","id":"Levels:3:Started","value":12.5}    (no "value" without one)
///   {"time":...,"event":"resource","flow":"sink","currency":"coins","amount":5,"itemType":"shop","itemId":"skin"}
/// "time" is milliseconds since 1970-01-01 UTC, taken when the event is recorded. Text that is not
/// valid UTF-8 is written with replacement characters rather than dropped.
///
/// The lines are written on a thread of its own, as the saves are, so that a frame never waits for
/// the disk: `Record` makes the line and hands it over; the writer appends the lines in the order
/// they were recorded, each with a write of its own, so a crash loses at most the lines not yet
/// handed to the kernel. `Drain` (quit, focus loss) returns once every line recorded is written or
/// has failed.
///
/// Never throws: a file that cannot be opened or written loses the line, is logged once (until a
/// line is written again; on the main thread, at the next Record or Drain) and counted in
/// `failedWrites`; every later line tries again. A line is written whole or not at all: what a
/// full disk took of it is cut off again. A line torn by a crash is ended before the next one is
/// appended, so every line written whole stays readable.
///
/// The file goes through the file operations given, or those current when the back end was made
/// (those of the current engine's data directory), every call made on the writer thread. Record, Drain and
/// failedWrites belong to one thread (the main thread).
class JsonLinesAnalyticsBackend : public AnalyticsBackend {
public:
  /// The file is opened (and its folder made) by the writer, at the first event. Null `ops`: the
  /// current ones (SafeFile::CurrentOps); given ones must outlive the back end.
  explicit JsonLinesAnalyticsBackend(std::filesystem::path path, SafeFile::Ops* ops = nullptr);
  /// Writes every line recorded, then stops the writer.
  ~JsonLinesAnalyticsBackend() override;
  JsonLinesAnalyticsBackend(const JsonLinesAnalyticsBackend&) = delete;
  JsonLinesAnalyticsBackend& operator=(const JsonLinesAnalyticsBackend&) = delete;

  void Record(const AnalyticsEvent& event) override;
  void Drain() override;
  int failedWrites() const override { return _failedWrites; }

  const std::filesystem::path& path() const { return _path; }
  /// The line `Record` writes for `event`, without its newline, at `unixMilliseconds`.
  static std::string Line(const AnalyticsEvent& event, long long unixMilliseconds);

private:
  // Writer thread.
  void Run();
  bool Append(const std::string& line);
  bool Open();
  void Fail(const std::string& what);
  bool WriteAll(std::string_view bytes);
  // Main thread.
  void LogFailures();

  const std::filesystem::path _path;
  SafeFile::Ops& _ops;
  int _fd = -1;                // writer thread only
  bool _failureLogged = false;  // writer thread only: the current run of failures has its message
  int _failedWrites = 0;        // main thread only

  std::mutex _lock;
  std::condition_variable _wake;  // lines handed over, or stop
  std::condition_variable _idle;  // the writer has written all it took
  std::vector<std::string> _queued;
  bool _writing = false;
  int _lost = 0;                  // lines lost since the main thread last looked
  std::vector<std::string> _messages;
  bool _stop = false;
  std::thread _thread;  // started at the first event
};

}  // namespace gb
