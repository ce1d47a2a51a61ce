#include "gluebound/monetization/MorvaneProvider.h"

#include "platform/core/Ref.h"
#include "platform/publisher/PublisherAds.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<MorvaneProvider>("MorvaneProvider").Base<AdProviderBase>();

}  // namespace

void MorvaneProvider::Init() {
  if (_initialized) return;
  _initialized = true;
  gb::PublisherAds& sdk = gb::PublisherAds::Instance();
  // The engine tears down without OnDestroy; the handles make a late notification harmless, and
  // the subscriptions end with the component in any case.
  gb::Ref<MorvaneProvider> self(this);
  _rewarded = sdk.OnRewardedVideoRewarded.SubscribeScoped([self](const gb::AdReward&, const gb::AdInfo&) {
    if (self) self->OnRewardedShown(true);
  });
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
  _interstitialFailed =
      sdk.OnInterstitialShowFailed.SubscribeScoped([self](const gb::AdError&, const gb::AdInfo&) {
        if (self) self->OnInterstitialShown();
      });
}

void MorvaneProvider::ShowRewarded() { gb::PublisherAds::Instance().ShowRewardedVideo(""); }

void MorvaneProvider::ShowInterstitial() { gb::PublisherAds::Instance().ShowInterstitial(""); }

bool MorvaneProvider::IsRewardedAvailable() { return gb::PublisherAds::Instance().IsRewardedVideoReady(); }

bool MorvaneProvider::IsInterstitialAvailable() { return gb::PublisherAds::Instance().IsInterstitialReady(); }

void MorvaneProvider::OnDestroy() {
  _rewarded.Reset();
  _rewardedClosed.Reset();
  _rewardedFailed.Reset();
  _interstitialClosed.Reset();
  _interstitialFailed.Reset();
  _initialized = false;
}

}  // namespace gluebound
