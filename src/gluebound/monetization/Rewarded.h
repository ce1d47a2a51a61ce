#pragma once

#include <cstdint>

#include "gluebound/framework/core/AdGateway.h"
#include "gluebound/monetization/MonotonicClock.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gluebound {

class AdProviderBase;

/// The ad gateway: owns the ad provider, paces interstitials, holds the ads-enabled switch and
/// re-raises the provider's results as its own events. One per run, in the boot scene.
/// Registered as "Rewarded" with the scene fields Debug, Provider and DebugProvider.
///
/// Pacing: no interstitial within `InterstitialPeriodSec` seconds of the gateway's creation, of
/// the last interstitial request it passed to the provider, or of the last result the provider
/// reported (interstitial ended, or any rewarded result). Measured on MonotonicClock, so changing
/// the device's date does not move it.
class Rewarded : public gb::Component, public IAdGateway {
public:
  /// Use DebugProvider (the simulated provider, which pays at once) instead of Provider. Scene
  /// data; always off in release builds.
  bool Debug = false;
  /// Re-raised rewarded results: true when the reward was earned. Rewarded-flow handlers subscribe
  /// once per request and remove themselves at the first result.
  gb::Event<bool> RewardedShownEvent;
  // InterstitialShownEvent (of IAdGateway): re-raised interstitial ends; also raised at once by
  // a ShowInterstitial that shows nothing.
  /// Least seconds between interstitials; set at creation from "I_ADS_IS_FREQUENCY_SECONDS"
  /// clamped to 10..120.
  std::int32_t InterstitialPeriodSec = 25;
  /// Earliest time of the next interstitial.
  MonotonicClock::time_point nextInterstitialIn{};
  /// The real provider (a MorvaneProvider). Scene data; a release build replaces the simulated
  /// provider here with a MorvaneProvider of its own.
  gb::Ref<AdProviderBase> Provider;
  /// The simulated provider. Scene data.
  gb::Ref<AdProviderBase> DebugProvider;

  /// The interstitial switch (the debug console's disable-ads command clears it). Rewarded ads do
  /// not depend on it: the user asks for them.
  bool AdsEnabled() const override { return adsEnabled; }
  void SetAdsEnabled(bool enabled) { adsEnabled = enabled; }

  /// The provider's banner, when ads are enabled.
  void ShowBanner();
  /// The provider's rewarded ad; its result comes through RewardedShownEvent.
  void ShowRewarded();
  /// When ads are enabled and an interstitial is available: postpones the next one by a period
  /// and asks the provider. Otherwise raises InterstitialShownEvent before returning, so that a
  /// waiting caller moves on.
  void ShowInterstitial();

  virtual bool IsRewardedAvailable();
  /// False while the pacing period runs; otherwise the provider's answer. Ignores AdsEnabled.
  bool IsInterstitialAvailable() override;

  /// Reads the period, picks and initialises the provider, subscribes to it and starts the first
  /// period. Logs the provider in use ("ads provider: MorvaneProvider").
  void Awake() override;
  void OnDestroy() override;

private:
  void Postpone();

  bool adsEnabled = true;
  gb::ScopedSubscription<bool> _rewardedSubscription;
  gb::ScopedSubscription<> _interstitialSubscription;
};

}  // namespace gluebound
