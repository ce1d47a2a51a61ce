#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gluebound {

/// A recorded run, as `--record` writes it and `--replay` repeats it: the settings it was made
/// with (the seed, the switches that change play) and, for every frame, its time step and what
/// reached the game before it ran: pointer and key events, a new screen size, a focus change, a
/// full-screen ad closed by its button.
///
/// Kept compact in memory (12 bytes a frame and 12 an event, nothing parsed into a tree), and a
/// frame's step and events are found in constant time.
///
/// The file is text: a version line, the settings, a count line, then one line per frame:
///
///     gluebound-replay 2
///     set seed 1234
///     frames 3 events 2
///     t0.016666666666666666
///     d 100 200
///     t0.0171 u 100 200
///
/// A frame line starts with `t<seconds>` when its step differs from the frame before (the first
/// line always does), followed by its events: `d X Y`, `m X Y`, `u X Y` (pointer down, moved,
/// up at pixels X, Y), `k N`, `K N` (key N down, up), `s W H` (the screen became W by H pixels),
/// `f 0 S`, `f 1 S` (focus lost, gained after S seconds in which no frame ran), `a` (the player
/// closed the shown ad). Numbers are written so that they read back to the same bits.
class ReplayFile {
public:
  enum class EventKind : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Screen, Focus, AdClosed };

  /// One event. Pointer: `x`, `y` pixels; key: `code`; screen: `x`, `y` = width, height; focus:
  /// `code` 1 gained, 0 lost, `x` the seconds without frames before it.
  struct Event {
    float x = 0, y = 0;
    EventKind kind = EventKind::PointerMove;
    std::uint8_t code = 0;
    friend bool operator==(const Event&, const Event&) = default;
  };

  static constexpr int kVersion = 2;
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  /// About 4.8 hours at 60 frames a second.
  static constexpr std::size_t kMaxFrames = 1u << 20;
  static constexpr std::size_t kMaxEvents = 1u << 21;
  static constexpr std::size_t kMaxSettings = 64;
  static constexpr std::size_t kMaxSettingBytes = 4096;
  /// Steps from 0 to this many seconds; pointer positions within this many pixels of the origin.
  static constexpr double kMaxStepSeconds = 60.0;
  static constexpr float kMaxPixels = 1e6f;
  static constexpr int kMaxScreenPixels = 1 << 15;

  /// A setting: key (letters, digits, '-' or '_') and value (one line of text); a key set again
  /// takes the new value. False when the key or value cannot be stored.
  bool Set(const std::string& key, const std::string& value);
  /// The value of `key`, or null.
  const std::string* Find(const std::string& key) const;
  const std::vector<std::pair<std::string, std::string>>& settings() const { return _settings; }

  /// Starts the next frame with a step of `seconds`. False (and nothing added) when the file is
  /// full or the step is out of range.
  bool AddFrame(double seconds);
  /// Adds an event to the last frame. False (nothing added) when there is no frame, the file is
  /// full, or the event's numbers are out of range.
  bool AddEvent(const Event& event);

  std::size_t frameCount() const { return _steps.size(); }
  std::size_t eventCount() const { return _events.size(); }
  double step(std::size_t frame) const { return _steps[frame]; }
  std::span<const Event> events(std::size_t frame) const;

  std::string ToText() const;
  /// Reads `text` whole, or not at all: false with `error` (naming `source` and the line) and
  /// the file left empty.
  bool ReadText(std::string_view text, const std::string& source, std::string& error);
  bool ReadFile(const std::filesystem::path& file, std::string& error);
  /// False with `error` when the file cannot be written.
  bool WriteFile(const std::filesystem::path& file, std::string& error) const;

  void Clear();

private:
  bool Valid(const Event& event) const;

  std::vector<std::pair<std::string, std::string>> _settings;
  std::vector<double> _steps;
  std::vector<std::uint32_t> _firstEvent;  // frame k's events are [_firstEvent[k], _firstEvent[k + 1])
  std::vector<Event> _events;
};

}  // namespace gluebound
