/*
 * Records a run into a ReplayFile or plays one back, and passes steps and input through unchanged
 * when neither was started. StartReplay or StartRecording has to come first, because Source and
 * BeginFrame choose what to do from the state these set. BeginFrame then opens a frame, and the
 * input polled after it is stored with that frame or, in a replay, read back from it. Once `_full`
 * is set, no more frames or events are added, and End writes what was kept.
 */
#include "app/RunCapture.h"

#include <charconv>

#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/publisher/PublisherAds.h"

namespace gluebound {
namespace {

using Event = ReplayFile::Event;
using Kind = ReplayFile::EventKind;

// The number has to span the whole text: "12" passes, while "12x" stops at the x and fails.
// `value` may have changed by then, so go by the result.
template <typename T>
bool ReadNumber(const std::string& text, T& value) {
  auto [end, error] = gb::FromChars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Writes the form ParseAutoFinish reads, such as "win:60", with the frame count even when it is
// the default.
std::string AutoFinishText(const AutoFinish& finish) {
  return std::string(finish.victory ? "win" : "lose") + ":" + std::to_string(finish.frames);
}

}  // namespace

// The replay's events, or the live ones noted on their way in.
class RunCapture::CaptureSource final : public gb::InputSource {
public:
  explicit CaptureSource(RunCapture& capture) : _capture(capture) {}

  // Works on the frame BeginFrame opened last, so it has to be called after it. In a replay the
  // live source is not polled.
  void Poll(int frame, std::vector<gb::InputEvent>& out) override {
    if (_capture._replaying) {
      for (const Event& e : _capture.frameEvents()) {
        gb::InputEvent event;
        switch (e.kind) {
          case Kind::PointerDown: event.type = gb::InputEvent::Type::PointerDown; break;
          case Kind::PointerMove: event.type = gb::InputEvent::Type::PointerMove; break;
          case Kind::PointerUp: event.type = gb::InputEvent::Type::PointerUp; break;
          case Kind::KeyDown: event.type = gb::InputEvent::Type::KeyDown; break;
          case Kind::KeyUp: event.type = gb::InputEvent::Type::KeyUp; break;
          // Screen, Focus and AdClosed are not input; they stay available through frameEvents.
          default: continue;
        }
        event.position = {e.x, e.y};
        event.key = static_cast<gb::Key>(e.code);
        out.push_back(event);
      }
      return;
    }
    // `out` may already hold events; starting at `first` keeps those from being noted.
    const std::size_t first = out.size();
    if (_capture._live) _capture._live->Poll(frame, out);
    for (std::size_t i = first; i < out.size(); ++i) {
      const gb::InputEvent& in = out[i];
      Event e;
      switch (in.type) {
        case gb::InputEvent::Type::PointerDown: e.kind = Kind::PointerDown; break;
        case gb::InputEvent::Type::PointerMove: e.kind = Kind::PointerMove; break;
        case gb::InputEvent::Type::PointerUp: e.kind = Kind::PointerUp; break;
        case gb::InputEvent::Type::KeyDown: e.kind = Kind::KeyDown; break;
        case gb::InputEvent::Type::KeyUp: e.kind = Kind::KeyUp; break;
        // Recordings keep the pointer and keys; finger counts only open the console.
        case gb::InputEvent::Type::FingerDown:
        case gb::InputEvent::Type::FingerUp: continue;
      }
      const bool key = e.kind == Kind::KeyDown || e.kind == Kind::KeyUp;
      if (key) {
        // Keys the game does not know are dropped by the input system all the same.
        if (static_cast<std::size_t>(in.key) >= gb::kKeyCount) continue;
        // The range check has to come before this narrowing: a code of 256 would be stored as 0, a
        // different key.
        e.code = static_cast<std::uint8_t>(in.key);
      } else {
        e.x = in.position.x;
        e.y = in.position.y;
      }
      _capture.Note(e);
    }
  }

private:
  RunCapture& _capture;
};

// Optional values and paths are written only when set, so a missing key leaves that option alone
// on reading. Switches are written even when off, so a replay also turns off what its own command
// line turned on.
void RunCapture::WriteSettings(const RunOptions& o, std::optional<std::uint32_t> seed, bool windowed,
                               ReplayFile& file) {
  if (seed) file.Set("seed", std::to_string(*seed));
  file.Set("windowed", windowed ? "1" : "0");
  file.Set("ads", gb::PublisherAds::FillModeName(o.ads));
  file.Set("ad-frames", std::to_string(o.adFrames));
  if (!o.remoteConfigPath.empty()) file.Set("remote-config", o.remoteConfigPath);
  file.Set("auto-begin", o.autoBegin ? "1" : "0");
  if (o.autoFinish) file.Set("auto-finish", AutoFinishText(*o.autoFinish));
  file.Set("auto-continue", o.autoContinue ? "1" : "0");
  file.Set("autoplay", o.autoplay ? "1" : "0");
  if (o.levels) file.Set("levels", std::to_string(*o.levels));
  if (o.startLevel) file.Set("level", std::to_string(*o.startLevel));
  if (!o.scenePath.empty()) file.Set("scene", o.scenePath);
  file.Set("safe-inset", std::to_string(o.safeInset));
}

// Stops at the first bad value. Settings read before it have already changed `o`, so `o` is not
// fit to run with after false.
bool RunCapture::ReadSettings(const ReplayFile& file, RunOptions& o, bool& windowed, std::string& error) {
  for (const auto& setting : file.settings()) {
    // Named, not bound: a lambda below reads the value.
    const std::string& key = setting.first;
    const std::string& value = setting.second;
    bool good = true;
    auto flag = [&](bool& target) {
      good = value == "0" || value == "1";
      target = value == "1";
    };
    if (key == "seed") {
      std::uint32_t seed = 0;
      good = ReadNumber(value, seed);
      o.seed = seed;
    } else if (key == "windowed") {
      flag(windowed);
    } else if (key == "ads") {
      std::optional<gb::AdFillMode> mode = gb::PublisherAds::ParseFillMode(value);
      good = mode.has_value();
      if (mode) o.ads = *mode;
    } else if (key == "ad-frames") {
      good = ReadNumber(value, o.adFrames) && o.adFrames >= 1;
    } else if (key == "remote-config") {
      o.remoteConfigPath = value;
    } else if (key == "auto-begin") {
      flag(o.autoBegin);
    } else if (key == "auto-finish") {
      o.autoFinish = ParseAutoFinish(value);
      good = o.autoFinish.has_value();
    } else if (key == "auto-continue") {
      flag(o.autoContinue);
    } else if (key == "autoplay") {
      flag(o.autoplay);
    } else if (key == "levels") {
      int levels = 0;
      good = ReadNumber(value, levels) && levels >= 1;
      o.levels = levels;
    } else if (key == "level") {
      int level = 0;
      good = ReadNumber(value, level) && level >= 0;
      o.startLevel = level;
    } else if (key == "scene") {
      o.scenePath = value;
    } else if (key == "safe-inset") {
      good = ReadNumber(value, o.safeInset) && o.safeInset >= 0 && o.safeInset <= 100000;
    }
    // Keys this build does not know belong to a newer recorder; what they changed is not repeated.
    if (!good) {
      error = "the setting " + key + " has a value this build cannot take: " + value;
      return false;
    }
  }
  const int recorded = static_cast<int>(file.frameCount());
  // With 300 recorded frames, an unset `--frames` gives 300, 100 stays 100 and 500 comes down to
  // 300.
  o.frames = o.frames ? std::min(*o.frames, recorded) : recorded;
  return true;
}

bool RunCapture::StartReplay(const std::string& path) {
  std::string error;
  if (!_file.ReadFile(path, error)) {
    gb::Log::Error("Replay not started: " + error);
    return false;
  }
  _replaying = true;
  gb::Log::Info("Replaying " + std::to_string(_file.frameCount()) + " frames (" + std::to_string(_file.eventCount()) +
                " events) from " + path);
  return true;
}

void RunCapture::StartRecording(const std::string& path, const RunOptions& options, std::optional<std::uint32_t> seed,
                                bool windowed) {
  _recordPath = path;
  WriteSettings(options, seed, windowed, _file);
  gb::Log::Info("Recording the run to " + path);
}

// The mode has to be set before this call, or the live source itself is returned. A second call
// replaces `_live` but returns the same wrapper.
gb::InputSource* RunCapture::Source(gb::InputSource* live) {
  if (!_replaying && !recording()) return live;
  _live = live;
  if (!_source) _source = std::make_unique<CaptureSource>(*this);
  return _source.get();
}

double RunCapture::BeginFrame(double step, glm::ivec2 size) {
  const std::size_t frame = _frame++;
  // Past the end the caller's step is used: after 3 recorded frames the fourth call has `frame` 3,
  // and frameEvents is then empty because `_frame` is 4.
  if (_replaying) return frame < _file.frameCount() ? _file.step(frame) : step;
  if (!recording() || _full) return step;
  if (!_file.AddFrame(step)) {
    _full = true;
    gb::Log::Warning("--record: the recording is full after " + std::to_string(_file.frameCount()) +
                     " frames; the rest of the run is not recorded");
    return step;
  }
  // `_size` starts at 0 by 0, so a first frame of 1280 by 720 notes its size. This follows
  // AddFrame because Note drops events while the file has no frames.
  if (size != _size) {
    _size = size;
    Note({static_cast<float>(size.x), static_cast<float>(size.y), Kind::Screen, 0});
  }
  // Focus changes waited in `_pending` to land in the frame just added, not the one before it.
  for (const Event& e : _pending) Note(e);
  _pending.clear();
  return step;
}

std::span<const ReplayFile::Event> RunCapture::frameEvents() const {
  if (!_replaying || _frame == 0 || _frame > _file.frameCount()) return {};
  return _file.events(_frame - 1);
}

// An event that does not fit also stops BeginFrame from adding frames, so the recording ends there
// instead of going on with gaps.
void RunCapture::Note(const Event& event) {
  if (_full || _file.frameCount() == 0) return;
  if (!_file.AddEvent(event)) {
    _full = true;
    gb::Log::Warning("--record: the recording is full after " + std::to_string(_file.eventCount()) +
                     " events; the rest of the run is not recorded");
  }
}

// The pause travels in the event's x and the focus state in its code, 1 for focused and 0 for not.
void RunCapture::NoteFocus(bool focused, double pausedSeconds) {
  if (recording()) _pending.push_back({static_cast<float>(pausedSeconds), 0, Kind::Focus, focused ? std::uint8_t{1} : std::uint8_t{0}});
}

// Noted at once, not through `_pending`, because the ad closed in the frame already open.
void RunCapture::NoteAdClosed() {
  if (recording()) Note({0, 0, Kind::AdClosed, 0});
}

bool RunCapture::End() {
  if (!recording()) return true;
  std::string error;
  // Taking the path out makes recording() false even if the write fails, so a second End returns
  // true and writes nothing.
  const std::string path = std::exchange(_recordPath, std::string());
  if (!_file.WriteFile(path, error)) {
    gb::Log::Error("--record: " + error);
    return false;
  }
  gb::Log::Info("Recorded " + std::to_string(_file.frameCount()) + " frames (" + std::to_string(_file.eventCount()) +
                " events) to " + path);
  return true;
}

}  // namespace gluebound
