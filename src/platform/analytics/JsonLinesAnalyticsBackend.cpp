#include "platform/analytics/JsonLinesAnalyticsBackend.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/files/FileSync.h"

namespace gb {

namespace {

// A float widened to double prints with all the digits of the double (0.1f as
// 0.10000000149011612); going through the float's shortest text keeps the value as it was sent.
nlohmann::json Number(float value) {
  char text[32];
  auto [end, error] = ToChars(text, text + sizeof text - 1, value);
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

JsonLinesAnalyticsBackend::JsonLinesAnalyticsBackend(std::filesystem::path path, SafeFile::Ops* ops)
    : _path(std::move(path)), _ops(ops ? *ops : SafeFile::CurrentOps()) {}

JsonLinesAnalyticsBackend::~JsonLinesAnalyticsBackend() {
  if (_thread.joinable()) {
    {
      std::lock_guard guard(_lock);
      _stop = true;
    }
    _wake.notify_one();
    _thread.join();  // the writer takes what is queued before it stops
  }
  LogFailures();
  if (_fd >= 0) _ops.Close(_fd);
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
  LogFailures();
  std::string text = Line(event, NowUnixMilliseconds());
  text += '\n';
  {
    std::lock_guard guard(_lock);
    _queued.push_back(std::move(text));
  }
  if constexpr (!kHasThreads) {
    // No thread to hand the line to: it is written now, and goes to durable storage with the
    // data folder's next sync.
    Run();
    FileSync::NoteChanged();
    return;
  }
  if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
  _wake.notify_one();
}

void JsonLinesAnalyticsBackend::Drain() {
  if constexpr (!kHasThreads) {
    LogFailures();
    FileSync::Flush();
    return;
  }
  {
    std::unique_lock guard(_lock);
    _idle.wait(guard, [this] { return _queued.empty() && !_writing; });
  }
  LogFailures();
}

void JsonLinesAnalyticsBackend::Run() {
  std::vector<std::string> taken;
  std::unique_lock guard(_lock);
  for (;;) {
    if constexpr (kHasThreads) _wake.wait(guard, [this] { return _stop || !_queued.empty(); });
    if (_queued.empty()) return;
    taken.swap(_queued);
    _writing = true;
    guard.unlock();

    int lost = 0;
    for (const std::string& line : taken) lost += Append(line) ? 0 : 1;
    taken.clear();

    guard.lock();
    _lost += lost;
    _writing = !_queued.empty();
    if (!_writing) _idle.notify_all();
  }
}

bool JsonLinesAnalyticsBackend::Append(const std::string& line) {
  if (_fd < 0 && !Open()) return false;
  const long long end = _ops.SeekEnd(_fd);
  if (end < 0 || !WriteAll(line)) {
    // A full disk takes what fits of the line; cut that off so the file ends with a whole line.
    // Should the cut fail too, the next Open ends the torn line.
    if (end >= 0 && _ops.Truncate(_fd, end) != 0) {
      std::lock_guard guard(_lock);
      _messages.push_back("Analytics: " + _path.string() + " keeps a torn line");
    }
    Fail("cannot write " + _path.string());
    return false;
  }
  _failureLogged = false;
  return true;
}

bool JsonLinesAnalyticsBackend::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    long written = _ops.Append(_fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // EFBIG (past the file-size limit) and ENOSPC end here like any other failed write.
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
  _fd = _ops.OpenForAppend(_path.c_str());
  if (_fd < 0) {
    Fail("cannot open " + _path.string());
    return false;
  }
  // A crash (or a line that could not be cut back) may have left half a line; end it so that
  // the next line parses.
  const long long size = _ops.SeekEnd(_fd);
  char last = '\n';
  if (size > 0 && _ops.ReadAt(_fd, &last, 1, size - 1) != 1) last = '\n';
  if (last != '\n' && !WriteAll("\n")) {
    Fail("cannot write " + _path.string());
    return false;
  }
  return true;
}

void JsonLinesAnalyticsBackend::Fail(const std::string& what) {
  if (_fd >= 0) {
    _ops.Close(_fd);
    _fd = -1;
  }
  if (_failureLogged) return;
  _failureLogged = true;
  std::lock_guard guard(_lock);
  _messages.push_back("Analytics: " + what + "; events are lost until writing works again");
}

void JsonLinesAnalyticsBackend::LogFailures() {
  std::vector<std::string> messages;
  {
    std::lock_guard guard(_lock);
    messages.swap(_messages);
    _failedWrites += _lost;
    _lost = 0;
  }
  for (const std::string& m : messages) Log::Warning(m);
}

}  // namespace gb
