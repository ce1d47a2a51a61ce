#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gluebound {

/// The replaceable adapter between the ad gateway (Rewarded) and an ad network. This base class is
/// itself the simulated provider the gateway uses with its Debug switch: every request is granted
/// at once, inside the call. Registered as "AdProviderBase".
class AdProviderBase : public gb::Component {
public:
  /// A rewarded ad ended; true when the reward was earned. One video may report twice (earned,
  /// then closed without reward).
  gb::Event<bool> RewardedVideoAdShownEvent;
  /// An interstitial ended or was skipped.
  gb::Event<> InterstitialAdShownEvent;

  /// Called once by the gateway at its creation.
  virtual void Init() {}
  virtual void HideBanner() {}
  virtual void ShowBanner() {}
  /// Base: when available, RewardedVideoAdShownEvent(true) before returning.
  virtual void ShowRewarded();
  /// Base: when available, OnInterstitialShown() before returning.
  virtual void ShowInterstitial();
  virtual bool IsRewardedAvailable() { return true; }
  virtual bool IsInterstitialAvailable() { return true; }
  /// Raise the result events; for subclasses that learn of results later.
  virtual void OnRewardedShown(bool shown) { RewardedVideoAdShownEvent.Raise(shown); }
  virtual void OnInterstitialShown() { InterstitialAdShownEvent.Raise(); }
};

}  // namespace gluebound
