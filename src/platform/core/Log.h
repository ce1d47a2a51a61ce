#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

enum class LogLevel { Info, Warning, Error };

/// One line of the engine log. Lines go to standard error unless a capture is installed.
struct LogLine {
  LogLevel level;
  std::string text;
};

/// The engine's log: plain text lines, counted per level for the run report.
class Log {
public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static int WarningCount();
  static int ErrorCount();
};

/// Captures every log line while alive (tests); nested captures stack, the newest one receives.
/// Lines still reach standard error when `echo` is true.
class LogCapture {
public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  /// Lines of one level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  /// True when some captured line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { _lines.clear(); }

private:
  friend class Log;
  std::vector<LogLine> _lines;
  bool _echo;
  LogCapture* _previous;
};

}  // namespace gb
