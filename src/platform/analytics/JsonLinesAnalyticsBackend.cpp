#include "platform/analytics/JsonLinesAnalyticsBackend.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace gb {

namespace {

// A float widened to double prints with all the digits of the double (0.1f as
// 0.10000000149011612); going through the float's shortest text keeps the value as it was sent.
nlohmann::json Number(float value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
  if (error != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(text, nullptr);
}

const char* StatusName(AnalyticsStatus status) {
  switch (status) {
    case AnalyticsStatus::Complete: return "complete";
    case AnalyticsStatus::Fail: return "fail";
    case AnalyticsStatus::Start: break;
  }
  return "start";
}

long long NowUnixMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

JsonLinesAnalyticsBackend::JsonLinesAnalyticsBackend(std::filesystem::path path) : _path(std::move(path)) {}

JsonLinesAnalyticsBackend::~JsonLinesAnalyticsBackend() {
  if (_fd >= 0) ::close(_fd);
}

std::string JsonLinesAnalyticsBackend::Line(const AnalyticsEvent& event, long long unixMilliseconds) {
  nlohmann::json line;
  line["time"] = unixMilliseconds;
  switch (event.kind) {
    case AnalyticsEvent::Kind::Progression:
      line["event"] = "progression";
      line["status"] = StatusName(event.status);
      line["progression"] = event.id;
      break;
    case AnalyticsEvent::Kind::Design:
      line["event"] = "design";
      line["id"] = event.id;
      if (event.value) line["value"] = Number(*event.value);
      break;
    case AnalyticsEvent::Kind::Resource:
      line["event"] = "resource";
      line["flow"] = event.flow == AnalyticsFlow::Sink ? "sink" : "source";
      line["currency"] = event.currency;
      line["amount"] = Number(event.amount);
      line["itemType"] = event.itemType;
      line["itemId"] = event.itemId;
      break;
  }
  // Item names come from data files; a stray byte must not turn an event into an exception.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonLinesAnalyticsBackend::Record(const AnalyticsEvent& event) {
  if (_fd < 0 && !Open()) return;
  std::string text = Line(event, NowUnixMilliseconds());
  text += '\n';
  const off_t end = ::lseek(_fd, 0, SEEK_END);
  if (end < 0 || !WriteAll(_fd, text)) {
    // A full disk takes what fits of the line; cut that off so the file ends with a whole line.
    // Should the cut fail too, the next Open ends the torn line.
    if (end >= 0 && ::ftruncate(_fd, end) != 0) Log::Warning("Analytics: " + _path.string() + " keeps a torn line");
    Fail("cannot write " + _path.string());
    return;
  }
  _failureLogged = false;
}

bool JsonLinesAnalyticsBackend::WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool JsonLinesAnalyticsBackend::Open() {
  if (std::filesystem::path folder = _path.parent_path(); !folder.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
  _fd = ::open(_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (_fd < 0) {
    Fail("cannot open " + _path.string());
    return false;
  }
  // A crash (or a line that could not be cut back) may have left half a line; end it so that
  // the next line parses.
  const off_t size = ::lseek(_fd, 0, SEEK_END);
  char last = '\n';
  if (size > 0 && ::pread(_fd, &last, 1, size - 1) != 1) last = '\n';
  if (last != '\n' && !WriteAll(_fd, "\n")) {
    Fail("cannot write " + _path.string());
    return false;
  }
  return true;
}

void JsonLinesAnalyticsBackend::Fail(const std::string& what) {
  if (_fd >= 0) {
    ::close(_fd);
    _fd = -1;
  }
  if (_failureLogged) return;
  _failureLogged = true;
  Log::Warning("Analytics: " + what + "; events are lost until writing works again");
}

}  // namespace gb
