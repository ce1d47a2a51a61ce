#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gluebound/framework/core/AdGateway.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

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
/// `ShowRewarded(reason, onResult)`, and pay when `onResult` gets true. The front owns the
/// dispatch, so one request's result can never reach another request's handler: a second press
/// during a video is refused (its handler hears "not shown" at once) and cannot collect the first
/// video's reward.
class HyperRewarded : public gb::Component, public IInterstitialFront {
public:
  /// Receives the one result of a request: true when the reward was earned.
  using ResultHandler = std::function<void(bool shown)>;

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
  /// model's current Level). `onResult` hears exactly one result: false at once, before this
  /// returns, when the request is refused (the gateway has no rewarded ad, or a request is already
  /// waiting for its result), changing nothing and reporting nothing; otherwise the first result
  /// the gateway raises, or false when none came within kAdResultTimeoutSeconds of focused time.
  /// Returns whether the request was accepted.
  bool ShowRewarded(const std::string& reason, ResultHandler onResult,
                    std::optional<int> level = std::nullopt);
  /// Reports "Interstitials:ShowSucceeded" for the current level, then asks the gateway, which
  /// raises its InterstitialShownEvent when done (at once when it shows nothing).
  void ShowInterstitial() override;

  /// Finds the gateway, analytics and game model and subscribes to the gateway's results, before
  /// any screen can.
  void Awake() override;
  void OnDestroy() override;

private:
  Rewarded* Gateway();
  Analytics* AnalyticsFacade();
  GameModel* Model();
  void OnRewardedShown(bool shown);
  /// Ends the request in flight with `shown`, handing it to its handler.
  void EndRequest(bool shown);
  gb::Routine ExpireRequest(std::uint64_t request);

  gb::ScopedSubscription<bool> _subscription;
  bool _inFlight = false;
  ResultHandler _onResult;
  std::uint64_t _request = 0;  ///< counts accepted requests, so a time-out ends only its own
};

}  // namespace gluebound
