#pragma once

#include <memory>

#include "app/RunOptions.h"

namespace gb {
class Engine;
class Platform;
}  // namespace gb

namespace gluebound {

class ReportingAnalyticsBackend;

/// Puts the back ends of one run into its platform, from the command line:
///
/// - remote configuration from `--remote-config FILE`; a missing or malformed file leaves the
///   built-in defaults with one warning;
/// - the simulated publisher SDK with the `--ads` fill; a shown ad closes by itself after
///   `--ad-frames` headless, and waits for the overlay's close button in a window;
/// - the analytics SDK writing `analytics.jsonl` in the data directory (unless `writeDataFolder`
///   is false: a copy of the game without the folder's lock writes nothing into it), every event
///   also kept for the report;
/// - sound through OpenAL in a window (silent, with one log line, when there is no device) and
///   silent headless; haptics through the rumble back end in a window and recorded headless;
/// - the clocks advance with the run's frame time (plus `pausedSeconds`, the time in which no
///   frame ran), from the real time at start-up: in a window that is the real time to within a
///   frame, read once a frame; a headless run repeats to the bit and a test does not wait real
///   seconds for an interstitial; and a replay of a window run reads the clocks it read.
///
/// Call once the data directory is set and the window (if any) is open.
class GameServices {
public:
  GameServices(const RunOptions& options, gb::Platform& platform, const gb::Engine& engine, bool windowed,
               const double& pausedSeconds, bool writeDataFolder);
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  ReportingAnalyticsBackend& analytics() const { return *_analytics; }

private:
  std::shared_ptr<ReportingAnalyticsBackend> _analytics;
};

}  // namespace gluebound
