/*
 * Chooses one ad provider at creation and stands between it and the game. Show requests go down to
 * the provider, and its results come back through two subscriptions that restart the interstitial
 * wait and then raise the gateway's own events. Awake has to run first, since it reads the period,
 * initialises the provider and makes those subscriptions.
 */
#include "gluebound/monetization/Rewarded.h"

#include <algorithm>
#include <typeinfo>

#include "gluebound/framework/remote/DVR.h"
#include "gluebound/monetization/AdProviderBase.h"
#include "gluebound/monetization/DevelopmentSwitch.h"
#include "gluebound/monetization/MorvaneProvider.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<Rewarded>("Rewarded")
                            .Field("Debug", &Rewarded::Debug)
                            .Field("Provider", &Rewarded::Provider)
                            .Field("DebugProvider", &Rewarded::DebugProvider);

// The base class itself is the simulated provider that pays every rewarded request at once.
bool IsSimulated(const AdProviderBase* provider) {
  // Compares the exact dynamic type, so a class derived from AdProviderBase does not count as
  // simulated; neither does a null provider.
  return provider && typeid(*provider) == typeid(AdProviderBase);
}

}  // namespace

void Rewarded::Awake() {
  // A remote value of 5 becomes 10 and 300 becomes 120; this must precede the Postpone at the end,
  // which uses it.
  InterstitialPeriodSec = std::clamp(DVR::ADS_IS_FREQUENCY_SECONDS(), 10, 120);
  Debug = DevelopmentSwitch(engine().platform(), Debug, "Rewarded.Debug");
  if (Debug) Provider = DebugProvider;
  // A scene that names the simulated provider as the real one would hand out free rewards in a
  // shipped game; a release build asks the publisher's SDK instead.
  if (!engine().platform().developmentBuild() && IsSimulated(Provider.Get())) {
    gb::Log::Warning(
        "Rewarded.Provider is the simulated provider, which a release build does not use; "
        "using the publisher's SDK");
    Provider = gameObject().AddComponent<MorvaneProvider>();
  }

  if (AdProviderBase* provider = Provider.Get()) {
    gb::Log::Info("ads provider: " + provider->TypeName());
    provider->Init();
    gb::Ref<Rewarded> self(this);
    _rewardedSubscription = provider->RewardedVideoAdShownEvent.SubscribeScoped([self](bool shown) {
      if (!self) return;
      // The wait restarts before the event goes out, so a listener that asks for an interstitial
      // from inside it already meets the new period.
      self->Postpone();
      self->RewardedShownEvent.Raise(shown);
    });
    _interstitialSubscription = provider->InterstitialAdShownEvent.SubscribeScoped([self] {
      if (!self) return;
      self->Postpone();
      self->InterstitialShownEvent.Raise();
    });
  } else {
    gb::Log::Error(std::string("ads provider: none (") + (Debug ? "DebugProvider" : "Provider") +
                   " is not set); no ad will show");
  }
  Postpone();
}

void Rewarded::OnDestroy() {
  _rewardedSubscription.Reset();
  _interstitialSubscription.Reset();
}

void Rewarded::Postpone() {
  nextInterstitialIn = MonotonicClock::Now() + std::chrono::seconds(InterstitialPeriodSec);
}

void Rewarded::ShowBanner() {
  if (AdsEnabled() && Provider) Provider->ShowBanner();
}

void Rewarded::ShowRewarded() {
  if (Provider) Provider->ShowRewarded();
}

void Rewarded::ShowInterstitial() {
  // A true availability answer also means Provider is set, which the call below relies on; an
  // override must keep that.
  if (AdsEnabled() && IsInterstitialAvailable()) {
    // Postponed before the call, so the pacing holds even if no result ever comes back.
    Postpone();
    Provider->ShowInterstitial();
    return;
  }
  InterstitialShownEvent.Raise();
}

bool Rewarded::IsRewardedAvailable() {
  return Provider && Provider->IsRewardedAvailable();
}

bool Rewarded::IsInterstitialAvailable() {
  if (MonotonicClock::Now() < nextInterstitialIn) return false;
  return Provider && Provider->IsInterstitialAvailable();
}

}  // namespace gluebound
