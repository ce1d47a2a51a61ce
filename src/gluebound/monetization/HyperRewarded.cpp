/*
 * Carries one rewarded request at a time from a screen to the gateway and hands its first result
 * back to that screen's handler. ShowRewarded stores the handler, starts a time-out routine and
 * asks the gateway. The answer arrives through the subscription made in Awake; if none comes, the
 * routine ends the request. Both paths meet in EndRequest, where _inFlight lets only the first of
 * them through.
 */
#include "gluebound/monetization/HyperRewarded.h"

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/framework/core/AdResultWait.h"
#include "gluebound/monetization/Analytics.h"
#include "gluebound/monetization/Rewarded.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<HyperRewarded>("HyperRewarded");

}  // namespace

void HyperRewarded::Awake() {
  // These two calls only fill the cached fields; a miss is no error here, because each later use
  // looks again.
  Model();
  AnalyticsFacade();
  Rewarded* gateway = Gateway();
  if (!gateway) {
    gb::Log::Error("HyperRewarded: no Rewarded gateway in the loaded scenes; rewarded ads are off");
    return;
  }
  gb::Ref<HyperRewarded> self(this);
  _subscription = gateway->RewardedShownEvent.SubscribeScoped([self](bool shown) {
    if (self) self->OnRewardedShown(shown);
  });
}

void HyperRewarded::OnDestroy() {
  _subscription.Reset();
}

Rewarded* HyperRewarded::Gateway() {
  if (!rewarded) rewarded = gameObject().engine().FindObjectOfTypePreferActive<Rewarded>();
  return rewarded.Get();
}

Analytics* HyperRewarded::AnalyticsFacade() {
  if (!analytics) analytics = gameObject().engine().FindObjectOfTypePreferActive<Analytics>();
  return analytics.Get();
}

GameModel* HyperRewarded::Model() {
  if (!gameModel)
    if (const GameModelSource* source = GameModelSource::Find(gameObject().engine())) gameModel = source->GameModel();
  return gameModel;
}

bool HyperRewarded::IsRewardedAvailable() {
  Rewarded* gateway = Gateway();
  return !_inFlight && gateway && gateway->IsRewardedAvailable();
}

bool HyperRewarded::ShowRewarded(const std::string& reason, ResultHandler onResult,
                                 std::optional<int> level) {
  if (!IsRewardedAvailable()) {
    if (onResult) onResult(false);
    return false;
  }
  lastReason = reason;
  GameModel* model = Model();
  // A level passed in wins, even 0; otherwise the model's Level counts, or 0 when there is no
  // model.
  lastLevel = level ? *level : (model ? model->Level : 0);
  // In flight before asking: the simulated provider answers inside the call.
  _inFlight = true;
  _onResult = std::move(onResult);
  StartRoutine(ExpireRequest(++_request));
  Gateway()->ShowRewarded();
  return true;
}

gb::Routine HyperRewarded::ExpireRequest(std::uint64_t request) {
  bool timedOut = false;
  // The number ties the routine to its own request: if request 4 ends and request 5 starts, the
  // routine of 4 sees that _request is no longer 4 and stops without touching 5. A request already
  // answered inside the gateway call ends the wait at its first check.
  const std::function<bool()> ended = [this, request] { return !_inFlight || _request != request; };
  co_await WaitForAdResult(ended, timedOut);
  if (!timedOut) co_return;
  gb::Log::Warning("HyperRewarded: the rewarded ad for \"" + lastReason +
                   "\" did not report a result within " +
                   std::to_string(static_cast<int>(kAdResultTimeoutSeconds)) + " s; it ends as not shown");
  EndRequest(false);
}

void HyperRewarded::EndRequest(bool shown) {
  if (!_inFlight) return;
  _inFlight = false;
  // Taken out first: the handler may start the next request.
  ResultHandler handler = std::move(_onResult);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing this
  // after the call instead would wipe the handler of a request started from inside it.
  _onResult = nullptr;
  if (handler) handler(shown);
}

void HyperRewarded::ShowInterstitial() {
  GameModel* model = Model();
  if (Analytics* a = AnalyticsFacade()) a->InterstitialShowSucceeded(model ? model->Level : 0);
  if (Rewarded* gateway = Gateway()) gateway->ShowInterstitial();
}

void HyperRewarded::OnRewardedShown(bool shown) {
  // Reported before the handler pays, as the ad's own record; a second result of the same video
  // (earned, then closed) finds no request in flight.
  if (shown)
    if (Analytics* a = AnalyticsFacade()) a->RewardedTriggered(lastReason, lastLevel);
  EndRequest(shown);
}

}  // namespace gluebound
