#include "app/GameServices.h"

#include <string>

#include "app/ReportingAnalyticsBackend.h"
#include "gluebound/framework/input/InputManager.h"
#include "gluebound/monetization/LocalClock.h"
#include "gluebound/monetization/MonotonicClock.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/JsonLinesAnalyticsBackend.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/DataDirectory.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/publisher/PublisherAds.h"
#include "platform/publisher/RemoteConfig.h"

namespace gluebound {

GameServices::GameServices(const RunOptions& options, gb::Engine& engine, bool windowed) {
  gb::RemoteConfig& remote = gb::RemoteConfig::Instance();
  if (options.remoteConfigPath.empty()) {
    remote.Clear();
  } else if (remote.LoadFile(options.remoteConfigPath)) {
    gb::Log::Info("remote config: " + options.remoteConfigPath);
  }

  gb::PublisherAds& ads = gb::PublisherAds::Instance();
  ads.Reset();
  ads.SetFillMode(options.ads);
  // In a window the overlay's close button ends an ad, as the player would; headless nobody can.
  ads.SetAutoCloseFrames(windowed ? 0 : options.adFrames);
  ads.Attach(engine);
  gb::Log::Info(std::string("ads: fill ") + gb::PublisherAds::FillModeName(options.ads));

  gb::AnalyticsService& analytics = gb::AnalyticsService::Instance();
  analytics.Reset();
  _analytics = std::make_shared<ReportingAnalyticsBackend>(
      std::make_shared<gb::JsonLinesAnalyticsBackend>(
          gb::DataDirectory::File(gb::AnalyticsService::kFileName)),
      [&engine] { return engine.time().frameCount; });
  analytics.SetBackend(_analytics);

  if (windowed) {
    gb::Audio::Open(gb::AudioSettings::FromEnvironment());
    gb::Haptics::Install(nullptr);
  } else {
    gb::AudioSettings silent;
    silent.enabled = false;
    gb::Audio::Open(silent);
    gb::Haptics::Install(std::make_shared<gb::RecordingHaptics>());
    FollowRunTime(engine);
  }

  InputManager::Init();
}

void GameServices::FollowRunTime(gb::Engine& engine) {
  const MonotonicClock::time_point monotonicStart = MonotonicClock::Now();
  const std::int64_t localStart = LocalClock::NowTicks();
  _previousMonotonic = MonotonicClock::Override([&engine, monotonicStart] {
    return monotonicStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(engine.time().unscaledTime));
  });
  _previousLocal = LocalClock::Override([&engine, localStart] {
    return localStart + static_cast<std::int64_t>(engine.time().unscaledTime * LocalClock::kTicksPerSecond);
  });
  _clocksReplaced = true;
}

GameServices::~GameServices() {
  InputManager::Init();
  if (_clocksReplaced) {
    MonotonicClock::Override(std::move(_previousMonotonic));
    LocalClock::Override(std::move(_previousLocal));
  }
  gb::Haptics::Shutdown();
  gb::Audio::Shutdown();
  gb::AnalyticsService::Instance().Reset();
  gb::PublisherAds::Instance().Reset();
  gb::RemoteConfig::Instance().Clear();
}

}  // namespace gluebound
