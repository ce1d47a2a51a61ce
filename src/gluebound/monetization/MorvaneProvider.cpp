/*
 * Connects the game's ad provider interface to the platform's publisher SDK. Show requests and
 * availability checks go straight to the SDK, while Init subscribes to its notifications and turns
 * them into OnRewardedShown and OnInterstitialShown. Results therefore come back only between Init
 * and OnDestroy, which drops the subscriptions.
 */
#include "gluebound/monetization/MorvaneProvider.h"

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/publisher/PublisherAds.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<MorvaneProvider>("MorvaneProvider").Base<AdProviderBase>();

}  // namespace

gb::PublisherAds& MorvaneProvider::Sdk() const { return engine().platform().ads(); }

void MorvaneProvider::Init() {
  // Keeps a repeated call from subscribing again; OnDestroy clears the flag, so Init can run anew
  // afterwards.
  if (_initialized) return;
  _initialized = true;
  gb::PublisherAds& sdk = Sdk();
  // The engine tears down without OnDestroy; the handles make a late notification harmless.
  gb::Ref<MorvaneProvider> self(this);
  _rewarded = sdk.OnRewardedVideoRewarded.SubscribeScoped([self](const gb::AdReward&, const gb::AdInfo&) {
    if (self) self->OnRewardedShown(true);
  });
  // Raises false on closing even if the reward was already reported, so one video can give true
  // and then false; listeners must expect both.
  _rewardedClosed = sdk.OnRewardedVideoClosed.SubscribeScoped([self](const gb::AdInfo&) {
    if (self) self->OnRewardedShown(false);
  });
  _rewardedFailed =
      sdk.OnRewardedVideoShowFailed.SubscribeScoped([self](const gb::AdError&, const gb::AdInfo&) {
        if (self) self->OnRewardedShown(false);
      });
  _interstitialClosed = sdk.OnInterstitialClosed.SubscribeScoped([self](const gb::AdInfo&) {
    if (self) self->OnInterstitialShown();
  });
  // A failed show ends in the same call as a closed one, so whoever waits for the interstitial to
  // finish hears of it either way.
  _interstitialFailed =
      sdk.OnInterstitialShowFailed.SubscribeScoped([self](const gb::AdError&, const gb::AdInfo&) {
        if (self) self->OnInterstitialShown();
      });
}

void MorvaneProvider::ShowRewarded() { Sdk().ShowRewardedVideo(""); }

void MorvaneProvider::ShowInterstitial() { Sdk().ShowInterstitial(""); }

bool MorvaneProvider::IsRewardedAvailable() { return Sdk().IsRewardedVideoReady(); }

bool MorvaneProvider::IsInterstitialAvailable() { return Sdk().IsInterstitialReady(); }

void MorvaneProvider::OnDestroy() {
  _rewarded.Reset();
  _rewardedClosed.Reset();
  _rewardedFailed.Reset();
  _interstitialClosed.Reset();
  _interstitialFailed.Reset();
  _initialized = false;
}

}  // namespace gluebound
