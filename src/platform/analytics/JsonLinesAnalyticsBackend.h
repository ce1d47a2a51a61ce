#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsBackend.h"

namespace gb {

/// Appends each event to a file as one line of JSON (JSON Lines), flushed at once so that a crash
/// loses no event that was reported:
///   {"time":1718000000123,"event":"progression","status":"start","progression":"Level 3"}
///   {"time":...,"event":"design","id":"Levels:3:Started","value":12.5}    (no "value" without one)
///   {"time":...,"event":"resource","flow":"sink","currency":"coins","amount":5,"itemType":"shop","itemId":"skin"}
/// "time" is milliseconds since 1970-01-01 UTC. Text that is not valid UTF-8 is written with
/// replacement characters rather than dropped.
///
/// Never throws: a file that cannot be opened or written is logged once (until a line is written
/// again) and the event is lost; every later event tries again. A line is written whole or not at
/// all: what a full disk took of it is cut off again. A line torn by a crash is ended before the
/// next one is appended, so every line written whole stays readable.
class JsonLinesAnalyticsBackend : public AnalyticsBackend {
public:
  /// The file is opened (and its folder made) at the first event.
  explicit JsonLinesAnalyticsBackend(std::filesystem::path path);
  ~JsonLinesAnalyticsBackend() override;
  JsonLinesAnalyticsBackend(const JsonLinesAnalyticsBackend&) = delete;
  JsonLinesAnalyticsBackend& operator=(const JsonLinesAnalyticsBackend&) = delete;

  void Record(const AnalyticsEvent& event) override;

  const std::filesystem::path& path() const { return _path; }
  /// The line `Record` writes for `event`, without its newline, at `unixMilliseconds`.
  static std::string Line(const AnalyticsEvent& event, long long unixMilliseconds);

private:
  bool Open();
  void Fail(const std::string& what);
  static bool WriteAll(int fd, std::string_view bytes);

  std::filesystem::path _path;
  int _fd = -1;
  bool _failureLogged = false;
};

}  // namespace gb
