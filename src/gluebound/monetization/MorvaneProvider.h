#pragma once

#include "gluebound/monetization/AdProviderBase.h"
#include "platform/core/Event.h"
#include "platform/publisher/AdsRecords.h"

namespace gb {
class PublisherAds;
}  // namespace gb

namespace gluebound {

/// The ad provider backed by the publisher's SDK (the engine platform's gb::PublisherAds), default
/// placements.
/// Registered as "MorvaneProvider".
///
/// Every show request ends with at least one result: a rewarded video reports true when its reward
/// is granted and false when it closes (so an earned video reports true, then false); an
/// interstitial reports its end when it closes. A show the SDK fails also ends the request - not
/// shown for a rewarded video, ended for an interstitial - so no caller waits forever for a close
/// that will never come. The SDK delivers its notifications on the main thread at frame end.
class MorvaneProvider : public AdProviderBase {
public:
  /// Subscribes to the SDK's notifications; a second call does nothing.
  void Init() override;
  void ShowRewarded() override;
  void ShowInterstitial() override;
  bool IsRewardedAvailable() override;
  bool IsInterstitialAvailable() override;

  /// It lives for the whole run; unsubscribing here only matters when the SDK outlives it (tests,
  /// shutdown).
  void OnDestroy() override;

private:
  gb::PublisherAds& Sdk() const;

  gb::ScopedSubscription<const gb::AdReward&, const gb::AdInfo&> _rewarded;
  gb::ScopedSubscription<const gb::AdInfo&> _rewardedClosed;
  gb::ScopedSubscription<const gb::AdError&, const gb::AdInfo&> _rewardedFailed;
  gb::ScopedSubscription<const gb::AdInfo&> _interstitialClosed;
  gb::ScopedSubscription<const gb::AdError&, const gb::AdInfo&> _interstitialFailed;
  bool _initialized = false;
};

}  // namespace gluebound
