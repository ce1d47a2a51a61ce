#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/RunOptions.h"

namespace gb {
class Engine;
}  // namespace gb

namespace gluebound {

class ReportingAnalyticsBackend;

/// The process-wide services the game reaches for one run, set up from the command line and put
/// back to their defaults when the run ends (in-process tests run the game many times):
///
/// - remote configuration from `--remote-config FILE`; a missing or malformed file leaves the
///   built-in defaults with one warning;
/// - the simulated publisher SDK with the `--ads` fill, its notifications delivered at the
///   engine's frame end; a shown ad closes by itself after `--ad-frames` headless, and waits for
///   the overlay's close button in a window;
/// - the analytics SDK writing `analytics.jsonl` in the data directory, every event also kept
///   for the report;
/// - sound through OpenAL in a window (silent, with one log line, when there is no device) and
///   silent headless; haptics through the rumble back end in a window and recorded headless;
/// - the pointer source of play (`InputManager`), live until a replay replaces it;
/// - headless only: the ad-pacing clock and the analytics clock advance with the run's frame
///   time, from the real time at start-up, so a headless run repeats to the bit and a test does
///   not wait real seconds for an interstitial.
///
/// Make it after the data directory is set and the window (if any) is open; destroy it before
/// the engine.
class GameServices {
public:
  GameServices(const RunOptions& options, gb::Engine& engine, bool windowed);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  ReportingAnalyticsBackend& analytics() const { return *_analytics; }

private:
  void FollowRunTime(gb::Engine& engine);

  std::shared_ptr<ReportingAnalyticsBackend> _analytics;
  bool _clocksReplaced = false;
  std::function<std::chrono::steady_clock::time_point()> _previousMonotonic;
  std::function<std::int64_t()> _previousLocal;
};

}  // namespace gluebound
