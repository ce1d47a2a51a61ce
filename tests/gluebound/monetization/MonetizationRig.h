#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "gluebound/monetization/LocalClock.h"
#include "gluebound/monetization/MonotonicClock.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/RecordingAnalyticsBackend.h"
#include "platform/core/Engine.h"
#include "platform/publisher/PublisherAds.h"
#include "platform/publisher/RemoteConfig.h"
#include "support/TempDataDir.h"

namespace gluebound {

/// Both clocks of this folder, held still until a test moves them.
class ManualClocks {
public:
  MonotonicClock::time_point steady{std::chrono::hours(1)};
  std::int64_t localTicks = LocalClock::kUnixEpochTicks + 1'700'000'000LL * LocalClock::kTicksPerSecond;

  ManualClocks()
      : _previousSteady(MonotonicClock::Override([this] { return steady; })),
        _previousLocal(LocalClock::Override([this] { return localTicks; })) {}
  ~ManualClocks() {
    MonotonicClock::Override(std::move(_previousSteady));
    LocalClock::Override(std::move(_previousLocal));
  }
  ManualClocks(const ManualClocks&) = delete;
  ManualClocks& operator=(const ManualClocks&) = delete;

  void Advance(double seconds) {
    steady += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    localTicks += static_cast<std::int64_t>(seconds * static_cast<double>(LocalClock::kTicksPerSecond));
  }

private:
  std::function<MonotonicClock::time_point()> _previousSteady;
  std::function<std::int64_t()> _previousLocal;
};

/// The process-wide services a test of this folder touches, fresh: a data directory of its own,
/// no remote values, the ad SDK reset, and the analytics SDK recording.
class ServicesRig {
public:
  gb::test::TempDataDir data;
  const std::filesystem::path dataDir = data.Path();
  std::shared_ptr<gb::RecordingAnalyticsBackend> recorded = std::make_shared<gb::RecordingAnalyticsBackend>();

  ServicesRig() {
    gb::RemoteConfig::Instance().Clear();
    gb::PublisherAds::Instance().Reset();
    gb::AnalyticsService::Instance().Reset();
    gb::AnalyticsService::Instance().SetBackend(recorded);
  }
  ~ServicesRig() {
    gb::PublisherAds::Instance().Reset();
    gb::AnalyticsService::Instance().Reset();
    gb::RemoteConfig::Instance().Clear();
  }
  ServicesRig(const ServicesRig&) = delete;
  ServicesRig& operator=(const ServicesRig&) = delete;
};

/// Adds T to a new object with its Awake held back until `setup` has filled in the scene fields,
/// as a scene load does.
template <typename T, typename Setup>
T* AddConfigured(gb::Engine& engine, const std::string& name, Setup setup) {
  gb::GameObject* object = engine.CreateGameObject(name);
  object->SetActive(false);
  T* component = object->AddComponent<T>();
  setup(*component);
  object->SetActive(true);
  return component;
}

}  // namespace gluebound
