/*
 * Fits the platform's services to one run: remote configuration, ads, analytics, sound, haptics
 * and, last, the clock. The constructor does all of it, with `windowed` choosing between the real
 * devices and silent or recorded ones. The analytics callback and the new clock keep references to
 * the engine, and the clock one to the paused seconds as well, so both objects must outlive their
 * use.
 */
#include "app/GameServices.h"

#include <chrono>
#include <cstdint>
#include <string>

#include "app/ReportingAnalyticsBackend.h"
#include "platform/analytics/JsonLinesAnalyticsBackend.h"
#include "platform/clock/Clock.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/haptics/SdlHaptics.h"

namespace gluebound {
namespace {

// The device's clocks as they were at start-up, moved on by the run's own (frame) time.
class RunTimeClock final : public gb::Clock {
public:
  // The device is read only here. Later readings add Seconds() to these two start values, so the
  // monotonic and local clocks advance by the same amount.
  RunTimeClock(const gb::Clock& device, const gb::Engine& engine, const double& pausedSeconds)
      : _engine(engine), _pausedSeconds(pausedSeconds), _monotonicStart(device.Monotonic()), _localStart(device.LocalTicks()) {}

  time_point Monotonic() const override {
    return _monotonicStart + std::chrono::duration_cast<time_point::duration>(std::chrono::duration<double>(Seconds()));
  }
  std::int64_t LocalTicks() const override {
    // The cast drops a fraction of a tick, but each reading is worked out from the start value, so
    // the loss does not build up.
    return _localStart + static_cast<std::int64_t>(Seconds() * kTicksPerSecond);
  }

private:
  double Seconds() const { return _engine.time().unscaledTime + _pausedSeconds; }

  const gb::Engine& _engine;
  const double& _pausedSeconds;
  time_point _monotonicStart;
  std::int64_t _localStart;
};

}  // namespace

GameServices::GameServices(const RunOptions& options, gb::Platform& platform, const gb::Engine& engine,
                           bool windowed, const double& pausedSeconds, bool writeDataFolder) {
  gb::RemoteConfig& remote = platform.remoteConfig();
  if (!options.remoteConfigPath.empty() && remote.LoadFile(options.remoteConfigPath))
    gb::Log::Info("remote config: " + options.remoteConfigPath);

  gb::PublisherAds& ads = platform.ads();
  ads.SetFillMode(options.ads);
  // In a window the overlay's close button ends an ad, as the player would; headless nobody can.
  ads.SetAutoCloseFrames(windowed ? 0 : options.adFrames);
  gb::Log::Info(std::string("ads: fill ") + gb::PublisherAds::FillModeName(options.ads));

  std::shared_ptr<gb::AnalyticsBackend> file;
  // Without the data folder `file` stays null, and the reporting back end is built with no file
  // writer behind it.
  if (writeDataFolder)
    file = std::make_shared<gb::JsonLinesAnalyticsBackend>(platform.files().File(gb::AnalyticsService::kFileName),
                                                           &platform.files().fileOps());
  _analytics = std::make_shared<ReportingAnalyticsBackend>(std::move(file), [&engine] { return engine.time().frameCount; });
  platform.analytics().SetBackend(_analytics);

  if (windowed) {
    platform.audio().Open(gb::AudioSettings::FromEnvironment());
    platform.haptics().SetBackend(std::make_unique<gb::SdlHaptics>());
  } else {
    gb::AudioSettings silent;
    silent.enabled = false;
    platform.audio().Open(silent);
    platform.haptics().SetBackend(std::make_unique<gb::RecordingHaptics>());
  }
  // The constructor reads the device's clock before SetClock installs the replacement, and keeps
  // no reference to the old one.
  platform.SetClock(std::make_unique<RunTimeClock>(platform.clock(), engine, pausedSeconds));
}

}  // namespace gluebound
