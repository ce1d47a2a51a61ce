/*
 * Holds a run as settings, time steps and input events, and turns it into line-based text and
 * back. Frames and events sit in flat arrays: AddFrame opens a frame and notes where its events
 * start, and AddEvent adds to the latest frame, so a frame must come first. ToText writes a
 * version line, the settings, a line of counts and then one line per frame. ReadText parses that
 * order strictly and stores what it reads through Set, AddFrame and AddEvent, so a file meets the
 * same limits as a live recording. A failed read leaves the object empty.
 */
#include "gluebound/framework/input/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/FloatChars.h"
#include "platform/files/FileText.h"
#include "platform/files/SafeFile.h"
#include "platform/input/Key.h"

namespace gluebound {
namespace {

constexpr std::string_view kMagic = "gluebound-replay";

bool KeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// When the conversion fails, the end falls back to the start of the buffer and nothing is
// appended.
template <typename T>
void Append(std::string& out, T value) {
  char buffer[32];
  auto [end, error] = gb::ToChars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, error == std::errc() ? end : buffer);
}

// Reads the space-separated words of one line, in order.
class Words {
public:
  explicit Words(std::string_view line) : _rest(line) {}

  // Skips leading spaces, so a returned word is never empty and callers may look at its first
  // character. The word is a view into the line, not a copy.
  std::optional<std::string_view> Next() {
    while (!_rest.empty() && _rest.front() == ' ') _rest.remove_prefix(1);
    if (_rest.empty()) return std::nullopt;
    const std::size_t end = std::min(_rest.find(' '), _rest.size());
    std::string_view word = _rest.substr(0, end);
    _rest.remove_prefix(end);
    return word;
  }
  /// What is left after the next space (a setting's value may hold spaces).
  std::string_view Rest() {
    // Drops just the one separating space, so a value keeps spaces of its own: after "set" and
    // "name" are read from "set name  a b", the rest is " a b".
    if (!_rest.empty() && _rest.front() == ' ') _rest.remove_prefix(1);
    return _rest;
  }

private:
  std::string_view _rest;
};

// Takes an optional so that the result of `Next()` can be passed straight in; a missing word gives
// nullopt, like a malformed one.
template <typename T>
std::optional<T> Number(std::optional<std::string_view> word) {
  if (!word || word->empty()) return std::nullopt;
  T value{};
  auto [end, error] = gb::FromChars(word->data(), word->data() + word->size(), value);
  // The whole word must be used up: "12x" is refused rather than read as 12.
  if (error != std::errc() || end != word->data() + word->size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

// Sets or replaces one setting; a refused call changes nothing. The key may hold no space because
// the reader ends it at the first one, and the value no line break because a setting is one line
// of the text.
bool ReplayFile::Set(const std::string& key, const std::string& value) {
  if (key.empty() || key.size() > 64 || value.size() > kMaxSettingBytes) return false;
  for (char c : key)
    if (!KeyCharacter(c)) return false;
  if (value.find_first_of("\r\n") != std::string::npos) return false;
  // A known key is overwritten in place before the limit is checked, so it can still change when
  // the list is full.
  for (auto& [k, v] : _settings)
    if (k == key) {
      v = value;
      return true;
    }
  if (_settings.size() >= kMaxSettings) return false;
  _settings.emplace_back(key, value);
  return true;
}

// The pointer leads into the stored setting: a later Set of the same key changes the text behind
// it, and Clear ends its life.
const std::string* ReplayFile::Find(const std::string& key) const {
  for (const auto& [k, v] : _settings)
    if (k == key) return &v;
  return nullptr;
}

bool ReplayFile::AddFrame(double seconds) {
  if (_steps.size() >= kMaxFrames || !std::isfinite(seconds) || seconds < 0 || seconds > kMaxStepSeconds) return false;
  _steps.push_back(seconds);
  // The number of events so far is the index of this frame's first one. Frames with 2, 0 and 3
  // events store 0, 2, 2.
  _firstEvent.push_back(static_cast<std::uint32_t>(_events.size()));
  return true;
}

// Fields that a kind does not use must be zero, since ToText does not write them and they would be
// lost on the way through a file.
bool ReplayFile::Valid(const Event& e) const {
  const bool finite = std::isfinite(e.x) && std::isfinite(e.y);
  switch (e.kind) {
    case EventKind::PointerDown:
    case EventKind::PointerMove:
    case EventKind::PointerUp:
      return finite && std::abs(e.x) <= kMaxPixels && std::abs(e.y) <= kMaxPixels && e.code == 0;
    case EventKind::KeyDown:
    case EventKind::KeyUp:
      return e.code < gb::kKeyCount && e.x == 0 && e.y == 0;
    case EventKind::Screen:
      return finite && e.x >= 1 && e.y >= 1 && e.x <= kMaxScreenPixels && e.y <= kMaxScreenPixels &&
             e.x == std::floor(e.x) && e.y == std::floor(e.y) && e.code == 0;
    // Here `code` is 0 or 1 and `x` carries the seconds without frames.
    case EventKind::Focus:
      return finite && e.code <= 1 && e.x >= 0 && e.x <= 1e9f && e.y == 0;
    case EventKind::AdClosed:
      return e.x == 0 && e.y == 0 && e.code == 0;
  }
  return false;
}

bool ReplayFile::AddEvent(const Event& event) {
  if (_steps.empty() || _events.size() >= kMaxEvents || !Valid(event)) return false;
  _events.push_back(event);
  return true;
}

// `frame` must be below the number of frames. Its events end where the next frame's begin, or at
// the end of the array for the last: with starts 0, 2, 2 and 5 events, frame 1 is empty and frame
// 2 covers 2 to 4. The span is good only until events are added or cleared.
std::span<const ReplayFile::Event> ReplayFile::events(std::size_t frame) const {
  const std::size_t first = _firstEvent[frame];
  const std::size_t end = frame + 1 < _firstEvent.size() ? _firstEvent[frame + 1] : _events.size();
  return {_events.data() + first, end - first};
}

void ReplayFile::Clear() {
  _settings.clear();
  _steps.clear();
  _firstEvent.clear();
  _events.clear();
}

std::string ReplayFile::ToText() const {
  std::string out;
  out.reserve(64 + _steps.size() * 8 + _events.size() * 16);
  out += kMagic;
  out += ' ';
  Append(out, kVersion);
  out += '\n';
  for (const auto& [key, value] : _settings) out += "set " + key + " " + value + "\n";
  out += "frames ";
  Append(out, _steps.size());
  out += " events ";
  Append(out, _events.size());
  out += '\n';
  for (std::size_t frame = 0; frame < _steps.size(); ++frame) {
    const char* space = "";
    // A step is written only when it differs from the frame before, so steps 0.02, 0.02, 0.03
    // without events give "t0.02", an empty line and "t0.03". Frame 0 has none before it and
    // states its step.
    if (frame == 0 || _steps[frame] != _steps[frame - 1]) {
      out += 't';
      Append(out, _steps[frame]);
      space = " ";
    }
    for (const Event& e : events(frame)) {
      out += space;
      space = " ";
      switch (e.kind) {
        case EventKind::PointerDown: out += 'd'; break;
        case EventKind::PointerMove: out += 'm'; break;
        case EventKind::PointerUp: out += 'u'; break;
        case EventKind::KeyDown: out += 'k'; break;
        case EventKind::KeyUp: out += 'K'; break;
        case EventKind::Screen: out += 's'; break;
        case EventKind::Focus: out += 'f'; break;
        case EventKind::AdClosed: out += 'a'; break;
      }
      switch (e.kind) {
        case EventKind::KeyDown:
        case EventKind::KeyUp:
          out += ' ';
          Append(out, static_cast<int>(e.code));
          break;
        case EventKind::Focus:
          out += ' ';
          Append(out, static_cast<int>(e.code));
          out += ' ';
          Append(out, e.x);
          break;
        case EventKind::AdClosed: break;
        // Pointer and screen events both carry two numbers.
        default:
          out += ' ';
          Append(out, e.x);
          out += ' ';
          Append(out, e.y);
      }
    }
    out += '\n';
  }
  return out;
}

bool ReplayFile::ReadText(std::string_view text, const std::string& source, std::string& error) {
  Clear();
  std::size_t lineNumber = 0;
  // Clears whatever was read so far, so no half-read replay remains. The line number is left out
  // while no line has been read.
  auto fail = [&](const std::string& what) {
    Clear();
    error = source + (lineNumber ? ":" + std::to_string(lineNumber) : std::string()) + ": " + what;
    return false;
  };
  if (text.size() > kMaxFileBytes) return fail("larger than the 16 MiB a replay may hold");
  if (!text.empty() && text.front() == '{')
    return fail("a recording of the old kind (pointer snapshots by time, without time steps), which cannot be "
                "repeated faithfully; record the run again with --record");

  // Cuts the next line off the front of `text`. A final line break does not yield an extra empty
  // line, but an empty line in between counts, as it may stand for a frame.
  auto nextLine = [&](std::string_view& line) {
    if (text.empty()) return false;
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      line = text;
      text = {};
    } else {
      line = text.substr(0, end);
      text.remove_prefix(end + 1);
    }
    ++lineNumber;
    return true;
  };

  std::string_view line;
  if (!nextLine(line)) return fail("empty, not a replay");
  {
    Words words(line);
    // An empty optional differs from the magic word, so a blank first line fails here too.
    if (words.Next() != kMagic) return fail("not a replay (it does not begin with \"gluebound-replay\")");
    const std::optional<int> version = Number<int>(words.Next());
    if (!version || words.Next()) return fail("the first line is not \"gluebound-replay VERSION\"");
    if (*version != kVersion)
      return fail("format version " + std::to_string(*version) + "; this build reads version " +
                  std::to_string(kVersion));
  }

  std::size_t frames = 0, events = 0;
  for (;;) {
    if (!nextLine(line)) return fail("ends before its \"frames N events M\" line");
    Words words(line);
    const std::optional<std::string_view> first = words.Next();
    if (first == "set") {
      const std::optional<std::string_view> key = words.Next();
      // A repeated key is not an error: the last value wins. A missing value is stored as an empty
      // one.
      if (!key || !Set(std::string(*key), std::string(words.Rest())))
        return fail("a setting needs a key of letters, digits, '-' or '_' and a value of at most " +
                    std::to_string(kMaxSettingBytes) + " bytes (and there may be " + std::to_string(kMaxSettings) +
                    ")");
      continue;
    }
    if (first != "frames") return fail("expected \"set KEY VALUE\" or \"frames N events M\"");
    const std::optional<std::size_t> n = Number<std::size_t>(words.Next());
    const bool eventsWord = words.Next() == "events";
    const std::optional<std::size_t> m = Number<std::size_t>(words.Next());
    if (!n || !eventsWord || !m || words.Next()) return fail("expected \"frames N events M\"");
    // Checked before any memory is reserved for the counts.
    if (*n > kMaxFrames || *m > kMaxEvents)
      return fail(std::to_string(*n) + " frames and " + std::to_string(*m) + " events; a replay holds at most " +
                  std::to_string(kMaxFrames) + " frames and " + std::to_string(kMaxEvents) + " events");
    frames = *n;
    events = *m;
    break;
  }
  // The counts are checked against the lines below; a file that claims more than it holds
  // reserves only what its size allows.
  _steps.reserve(std::min(frames, text.size() + 1));
  _firstEvent.reserve(std::min(frames, text.size() + 1));
  // An event takes at least a letter and a separator, so 9 bytes hold at most 5 events ("a a a a
  // a").
  _events.reserve(std::min(events, text.size() / 2 + 1));

  // Carried from frame to frame for lines that state no step; the -1 is never stored, because
  // frame 0 must state one.
  double step = -1;
  for (std::size_t frame = 0; frame < frames; ++frame) {
    if (!nextLine(line)) return fail("ends after " + std::to_string(frame) + " of its " + std::to_string(frames) + " frames");
    Words words(line);
    std::optional<std::string_view> word = words.Next();
    if (word && word->front() == 't') {
      const std::optional<double> seconds = Number<double>(word->substr(1));
      if (!seconds || *seconds < 0 || *seconds > kMaxStepSeconds)
        return fail("a time step is a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxStepSeconds)));
      step = *seconds;
      word = words.Next();
    } else if (frame == 0) {
      return fail("the first frame has no time step (t<seconds>)");
    }
    // The result needs no check, as the step and the frame count are already within limits. It
    // must precede the events, which attach to the latest frame.
    AddFrame(step);
    for (; word; word = words.Next()) {
      Event e;
      // The letter stands alone: "d 10 20" is an event, "d10 20" is not.
      if (word->size() != 1) return fail("unknown event \"" + std::string(*word) + "\"");
      // Tells whether an x and y pair follows the letter; key, focus and ad events turn it off.
      bool numbers = true;
      switch (word->front()) {
        case 'd': e.kind = EventKind::PointerDown; break;
        case 'm': e.kind = EventKind::PointerMove; break;
        case 'u': e.kind = EventKind::PointerUp; break;
        case 's': e.kind = EventKind::Screen; break;
        case 'k':
        case 'K':
        case 'f': {
          e.kind = word->front() == 'k' ? EventKind::KeyDown : word->front() == 'K' ? EventKind::KeyUp : EventKind::Focus;
          const std::optional<unsigned> code = Number<unsigned>(words.Next());
          // Tested before the cast, which would turn 256 into 0. The tighter limit of each kind is
          // left to Valid.
          if (!code || *code > 255) return fail("an event's code is a whole number from 0 to 255");
          e.code = static_cast<std::uint8_t>(*code);
          numbers = e.kind == EventKind::Focus;
          if (numbers) {
            const std::optional<float> x = Number<float>(words.Next());
            if (!x) return fail("a focus event needs the seconds without frames");
            e.x = *x;
            numbers = false;
          }
          break;
        }
        case 'a':
          e.kind = EventKind::AdClosed;
          numbers = false;
          break;
        default: return fail("unknown event \"" + std::string(*word) + "\"");
      }
      if (numbers) {
        const std::optional<float> x = Number<float>(words.Next());
        const std::optional<float> y = Number<float>(words.Next());
        if (!x || !y) return fail("a pointer or screen event needs two numbers");
        e.x = *x;
        e.y = *y;
      }
      if (_events.size() >= events) return fail("more events than the " + std::to_string(events) + " it declares");
      // A frame exists and the count was just checked, so a refusal here means that Valid turned
      // the event down.
      if (!AddEvent(e)) return fail("an event out of range (a pointer within 1e6 pixels, a screen of 1 to 32768 "
                                    "whole pixels, a key code below " + std::to_string(gb::kKeyCount) + ")");
    }
  }
  // Too many events already failed inside the loop, so this catches too few.
  if (_events.size() != events)
    return fail("holds " + std::to_string(_events.size()) + " events, not the " + std::to_string(events) + " it declares");
  // Empty lines after the last frame are accepted.
  while (nextLine(line))
    if (!line.empty()) return fail("text after the last of its " + std::to_string(frames) + " frames");
  return true;
}

// Clears first, so that a file that cannot be read also leaves the replay empty.
bool ReplayFile::ReadFile(const std::filesystem::path& file, std::string& error) {
  Clear();
  gb::FileText text = gb::FileText::Read(file, kMaxFileBytes);
  if (!text) {
    error = file.string() + " " + text.problem;
    return false;
  }
  return ReadText(text.text, file.string(), error);
}

// `error` is set only on failure.
bool ReplayFile::WriteFile(const std::filesystem::path& file, std::string& error) const {
  gb::SafeFile::Result result = gb::SafeFile::Replace(file, ToText());
  if (!result) error = file.string() + " cannot be written: " + result.Describe();
  return static_cast<bool>(result);
}

}  // namespace gluebound
