#pragma once

#include "platform/core/Event.h"

namespace gluebound {

/// The ad gateway as the game flow reaches it (the monetization gateway is one): the ads-enabled
/// switch, the interstitial pacing and the end of each interstitial.
class IAdGateway {
public:
  virtual ~IAdGateway() = default;

  /// Interstitial ends; also raised at once by a show that shows nothing.
  gb::Event<> InterstitialShownEvent;

  virtual bool AdsEnabled() const = 0;
  /// An interstitial can be shown now (pacing and the provider agree).
  virtual bool IsInterstitialAvailable() = 0;
};

/// The ad front as the game flow reaches it: it shows an interstitial through the gateway, whose
/// `InterstitialShownEvent` then reports the end.
class IInterstitialFront {
public:
  virtual ~IInterstitialFront() = default;
  virtual void ShowInterstitial() = 0;
};

}  // namespace gluebound
