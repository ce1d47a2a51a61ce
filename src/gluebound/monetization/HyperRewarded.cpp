#include "gluebound/monetization/HyperRewarded.h"

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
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
  Model();
  AnalyticsFacade();
  Rewarded* gateway = Gateway();
  if (!gateway) {
    gb::Log::Error("HyperRewarded: no Rewarded gateway in the loaded scenes; rewarded ads are off");
    return;
  }
  gb::Ref<HyperRewarded> self(this);
  _subscription = gateway->RewardedShownEvent.Subscribe([self](bool shown) {
    if (self) self->OnRewardedShown(shown);
  });
  _subscribedTo = gateway;
}

void HyperRewarded::OnDestroy() {
  if (Rewarded* gateway = _subscribedTo.Get()) gateway->RewardedShownEvent.Unsubscribe(_subscription);
  _subscribedTo = nullptr;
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

bool HyperRewarded::ShowRewarded(const std::string& reason, std::optional<int> level) {
  if (!IsRewardedAvailable()) return false;
  lastReason = reason;
  GameModel* model = Model();
  lastLevel = level ? *level : (model ? model->Level : 0);
  // Set before asking: the simulated provider answers inside the call.
  _inFlight = true;
  Gateway()->ShowRewarded();
  return true;
}

void HyperRewarded::ShowInterstitial() {
  GameModel* model = Model();
  if (Analytics* a = AnalyticsFacade()) a->InterstitialShowSucceeded(model ? model->Level : 0);
  if (Rewarded* gateway = Gateway()) gateway->ShowInterstitial();
}

void HyperRewarded::OnRewardedShown(bool shown) {
  _inFlight = false;
  if (!shown) return;
  if (Analytics* a = AnalyticsFacade()) a->RewardedTriggered(lastReason, lastLevel);
}

}  // namespace gluebound
