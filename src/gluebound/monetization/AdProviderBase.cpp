/*
 * Raises the result event inside the show call itself, so a caller must subscribe before asking;
 * an unavailable ad raises nothing.
 */
#include "gluebound/monetization/AdProviderBase.h"

#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<AdProviderBase>("AdProviderBase");

}  // namespace

void AdProviderBase::ShowRewarded() {
  if (IsRewardedAvailable()) RewardedVideoAdShownEvent.Raise(true);
}

void AdProviderBase::ShowInterstitial() {
  if (IsInterstitialAvailable()) OnInterstitialShown();
}

}  // namespace gluebound
