#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gluebound {

class Analytics;
class GameModel;
class Rewarded;

/// The ad front that screens call: it remembers why a rewarded ad was requested and for which
/// level, reports earned rewards and interstitial requests to analytics, and passes requests on to
/// the gateway (Rewarded). One per run, in the boot scene. Registered as "HyperRewarded".
///
/// The gateway and Analytics are looked up in the loaded scenes at creation (and again at use
/// while missing); the game model is the game controller's (`GameModelSource`).
///
/// Rewarded flow, as every screen with a rewarded offer follows it: when `IsRewardedAvailable()`,
/// subscribe a one-shot handler to the gateway's RewardedShownEvent, then `ShowRewarded(reason)`;
/// the handler removes itself first and pays when `shown` is true.
class HyperRewarded : public gb::Component {
public:
  /// The game controller's model; null until one is found.
  GameModel* gameModel = nullptr;
  gb::Ref<Rewarded> rewarded;
  gb::Ref<Analytics> analytics;
  /// Reason and level of the last accepted rewarded request.
  std::string lastReason;
  std::int32_t lastLevel = 0;

  /// A rewarded ad can be requested now: the gateway has one and no earlier request is waiting
  /// for its result.
  bool IsRewardedAvailable();
  /// True from an accepted rewarded request until its first result.
  bool IsRewardedInFlight() const { return _inFlight; }

  /// Asks the gateway for a rewarded ad for `reason`, on behalf of `level` (default: the game
  /// model's current Level). Refused, changing nothing and reporting nothing, when the gateway has
  /// no rewarded ad or a request is already waiting for its result: one ad never pays twice.
  /// Returns whether the request was accepted; a caller that subscribed a result handler removes
  /// it again when refused.
  bool ShowRewarded(const std::string& reason, std::optional<int> level = std::nullopt);
  /// Reports "Interstitials:ShowSucceeded" for the current level, then asks the gateway, which
  /// raises its InterstitialShownEvent when done (at once when it shows nothing).
  void ShowInterstitial();

  /// Finds the gateway, analytics and game model and subscribes to the gateway's results, before
  /// any screen can.
  void Awake() override;
  void OnDestroy() override;

private:
  Rewarded* Gateway();
  Analytics* AnalyticsFacade();
  GameModel* Model();
  void OnRewardedShown(bool shown);

  gb::Ref<Rewarded> _subscribedTo;
  gb::SubscriptionId _subscription = 0;
  bool _inFlight = false;
};

}  // namespace gluebound
