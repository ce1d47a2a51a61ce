/*
 * Counts warnings and errors, then hands each line to the newest capture or prints it to standard
 * error. Captures form a stack linked through `_previous`, with `g_capture` as its top. The counts
 * include captured lines and are never reset.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace gb {
namespace {

LogCapture* g_capture = nullptr;
int g_warnings = 0;
int g_errors = 0;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  if (level == LogLevel::Warning) ++g_warnings;
  if (level == LogLevel::Error) ++g_errors;
  if (g_capture) {
    g_capture->_lines.push_back({level, std::string(text)});
    // Outer captures get nothing either way; echo only adds the standard error output.
    if (!g_capture->_echo) return;
  }
  // A view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

int Log::WarningCount() { return g_warnings; }
int Log::ErrorCount() { return g_errors; }

LogCapture::LogCapture(bool echo) : _echo(echo), _previous(g_capture) { g_capture = this; }
// Captures must be destroyed newest first, or `g_capture` could be left pointing at a dead one.
LogCapture::~LogCapture() { g_capture = _previous; }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& line : _lines)
    if (line.level == level) out.push_back(line.text);
  return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : _lines)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& line : _lines) n += line.level == level;
  return n;
}

}  // namespace gb
