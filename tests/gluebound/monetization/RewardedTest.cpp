/*
 * Checks how an ad request travels from the ad front through the gateway to a provider, and how
 * the result comes back as events and callbacks. One fixture builds a scene on a manual clock, and
 * the tests add a gateway and, where needed, a front on top of it. Waits between interstitials are
 * driven by advancing that clock, while results that need frames are driven by running the engine.
 * The scripted provider isolates the gateway's and front's own rules, and the SDK adapter is
 * tested both behind them and on its own. The providers are shared by all cases of a test, so
 * loops that make several gateways either destroy each one or restore the provider's answers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gluebound/flow/GameModel.h"
#include "gluebound/monetization/AdProviderBase.h"
#include "gluebound/monetization/Analytics.h"
#include "gluebound/monetization/AnalyticsModel.h"
#include "gluebound/monetization/GaAnalyticsProvider.h"
#include "gluebound/monetization/HyperAnalytics.h"
#include "gluebound/monetization/HyperRewarded.h"
#include "gluebound/monetization/MonetizationRig.h"
#include "gluebound/monetization/MorvaneProvider.h"
#include "gluebound/monetization/Rewarded.h"
#include "platform/core/Log.h"
#include "support/StandInGameModelSource.h"
#include "support/TestContext.h"

namespace gluebound {
namespace {

// A provider that answers availability as told, counts requests and reports only when the test
// makes it.
class ScriptedProvider : public AdProviderBase {
public:
  // Both flags start true, so until a test clears one, only the gateway's or the front's own rules
  // can hold an ad back.
  bool rewardedAvailable = true, interstitialAvailable = true;
  int rewardedRequests = 0, interstitialRequests = 0;
  // Raises no event, so the request stays open until the test calls OnRewardedShown itself. That
  // gap is what lets a test press twice during one ad.
  void ShowRewarded() override { ++rewardedRequests; }
  void ShowInterstitial() override { ++interstitialRequests; }
  bool IsRewardedAvailable() override { return rewardedAvailable; }
  bool IsInterstitialAvailable() override { return interstitialAvailable; }
};

// The boot scene's ad objects: the simulated and the SDK provider, the gateway, analytics
// reporting to the recording SDK, the ad front, and the game controller's model.
class AdsSceneTest : public ::testing::Test {
protected:
  // Has to stay the first member: the references and scene objects below are initialised from it
  // in declaration order, and it is destroyed after them.
  gb::test::TestContext ctx;
  gb::ManualClock& clocks = ctx.clock;
  gb::LogCapture log;
  gb::Engine& engine = ctx.engine;
  // The scene gets this by address, so a test may set model.Level after creating the front and
  // still see that level reported.
  GameModel model;
  AnalyticsModel analyticsModel;
  test::StandInGameModelSource* modelSource = test::PutGameModel(engine, &model);
  // The base class itself serves as the simulated provider. Its TypeName is therefore
  // "AdProviderBase", which is what the provider selection test looks for.
  AdProviderBase* simulated = engine.CreateGameObject("debug provider")->AddComponent<AdProviderBase>();
  MorvaneProvider* sdkProvider = engine.CreateGameObject("sdk provider")->AddComponent<MorvaneProvider>();
  ScriptedProvider* scripted = engine.CreateGameObject("scripted provider")->AddComponent<ScriptedProvider>();

  AdsSceneTest() {
    model.SetName("GameModel");
    analyticsModel.SetName("AnalyticsModel");
    // The provider component is added inside the setup, while the object is still inactive, so
    // both fields are filled before Analytics wakes.
    AddConfigured<Analytics>(engine, "analytics", [this](Analytics& a) {
      a.Model = &analyticsModel;
      a.ProviderBase = a.gameObject().AddComponent<GaAnalyticsProvider>();
    });
  }

  // The simulated provider is wired in every time; `debug` only asks for its use, and the build
  // flavour has a say in whether that is granted. Capturing by reference is fine because the setup
  // runs before AddConfigured returns.
  Rewarded* Gateway(AdProviderBase* provider, bool debug = false) {
    return AddConfigured<Rewarded>(engine, "gateway", [&](Rewarded& r) {
      r.Provider = provider;
      r.DebugProvider = simulated;
      r.Debug = debug;
    });
  }
  HyperRewarded* Front() { return engine.CreateGameObject("front")->AddComponent<HyperRewarded>(); }

  // Design events the ad front reported, as "id=value".
  std::vector<std::string> Reported() const {
    // GameLaunched is left out so that tests can compare the whole list with what one request
    // should report. A value is cut to an integer, so level 6 gives "Rewarded:Revive:Triggered=6";
    // an event without a value is just its id.
    std::vector<std::string> out;
    for (const gb::AnalyticsEvent& e : ctx.analytics->events)
      if (e.kind == gb::AnalyticsEvent::Kind::Design && e.id != "GameLaunched")
        out.push_back(e.id + (e.value ? "=" + std::to_string(static_cast<int>(*e.value)) : ""));
    return out;
  }

  // Runs frames of 1/60 s, so the 40 frames used below cover about 0.67 s of engine time.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
  }
};

// --- the gateway's pacing ---------------------------------------------------------------------------

TEST_F(AdsSceneTest, PeriodIsTheRemoteValueClampedAndHoldsOffTheFirstInterstitial) {
  struct Case {
    std::optional<int> remote;
    int period;
  };
  // The rows pin a range of 10 to 120 seconds and a default of 20: 5 and -3 are raised to 10, 500
  // is cut to 120, and 20 passes unchanged.
  const Case cases[] = {{5, 10}, {500, 120}, {20, 20}, {std::nullopt, 20}, {-3, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote ? std::to_string(*c.remote) : "default");
    // Cleared for each row so that the one without a remote value tests the default, not the 20
    // set by the row before it. The value is set before the gateway is created, as the period is
    // checked right after.
    ctx.platform.remoteConfig().Clear();
    if (c.remote) ctx.platform.remoteConfig().Set("I_ADS_IS_FREQUENCY_SECONDS", *c.remote);
    Rewarded* gateway = Gateway(scripted);
    EXPECT_EQ(gateway->InterstitialPeriodSec, c.period);
    // Stops one millisecond short, then adds it, which makes the end of the period inclusive: with
    // 20 s the answer is no at 19.999 and yes at 20.
    clocks.Advance(c.period - 0.001);
    EXPECT_FALSE(gateway->IsInterstitialAvailable()) << "the provider has one, but the first period runs";
    clocks.Advance(0.001);
    EXPECT_TRUE(gateway->IsInterstitialAvailable());
    // With the period over, the provider's answer decides. The flag is put back because the next
    // row uses the same provider.
    scripted->interstitialAvailable = false;
    EXPECT_FALSE(gateway->IsInterstitialAvailable());
    scripted->interstitialAvailable = true;
  }
}

TEST_F(AdsSceneTest, EveryShowAndEveryResultRestartsThePeriod) {
  struct Case {
    const char* name;
    std::function<void(Rewarded&)> act;
    std::vector<std::string> raised;
  };
  // The three result rows act on the provider, not the gateway, since results reach the gateway
  // through the provider's events. The request row expects no event because the scripted provider
  // stays silent when asked.
  const Case cases[] = {
      {"interstitial request", [](Rewarded& g) { g.ShowInterstitial(); }, {}},
      {"interstitial ended", [this](Rewarded&) { scripted->OnInterstitialShown(); }, {"interstitial"}},
      {"rewarded earned", [this](Rewarded&) { scripted->OnRewardedShown(true); }, {"rewarded true"}},
      {"rewarded closed early", [this](Rewarded&) { scripted->OnRewardedShown(false); }, {"rewarded false"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rewarded* gateway = Gateway(scripted);
    std::vector<std::string> raised;
    gateway->RewardedShownEvent.Subscribe(
        [&](bool shown) { raised.push_back(std::string("rewarded ") + (shown ? "true" : "false")); });
    gateway->InterstitialShownEvent.Subscribe([&] { raised.push_back("interstitial"); });
    // 25 s is past the default period of 20, so a gateway that did not restart its timer would
    // still say yes at the 19.9 s check below. Only a restart at this moment gives no at 19.9 and
    // yes at 20.
    clocks.Advance(25);
    ASSERT_TRUE(gateway->IsInterstitialAvailable());

    c.act(*gateway);
    EXPECT_EQ(raised, c.raised);
    clocks.Advance(19.9);
    EXPECT_FALSE(gateway->IsInterstitialAvailable());
    clocks.Advance(0.1);
    EXPECT_TRUE(gateway->IsInterstitialAvailable());
    engine.Destroy(&gateway->gameObject());  // unsubscribes from the shared provider
    Frames(1);
  }
}

TEST_F(AdsSceneTest, AnInterstitialThatCannotShowEndsAtOnceWithoutTheProvider) {
  struct Case {
    const char* name;
    double wait;
    bool adsEnabled, providerHasOne, shows;
  };
  // Each of the first three rows breaks one condition and meets the other two, so a skip can be
  // put down to that condition alone. The waits of 5 and 25 s lie on either side of the 20 s
  // period.
  const Case cases[] = {
      {"timer running", 5, true, true, false},
      {"ads disabled", 25, false, true, false},
      {"provider has none", 25, true, false, false},
      {"all clear", 25, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rewarded* gateway = Gateway(scripted);
    scripted->interstitialRequests = 0;
    scripted->interstitialAvailable = c.providerHasOne;
    gateway->SetAdsEnabled(c.adsEnabled);
    int ended = 0;
    gateway->InterstitialShownEvent.Subscribe([&] { ++ended; });
    clocks.Advance(c.wait);
    // Taken just before the request, so a skipped one can be shown to leave the deadline alone. A
    // shown one moves it to now plus 20 s: asked at 25 s, the next is due at 45 s after creation.
    const MonotonicClock::time_point next = gateway->nextInterstitialIn;

    gateway->ShowInterstitial();
    EXPECT_EQ(scripted->interstitialRequests, c.shows ? 1 : 0);
    // A skipped interstitial raises the ended event inside the call, so a caller waiting for it
    // can go on. A shown one leaves the count at 0 here because the scripted provider has not
    // reported yet.
    EXPECT_EQ(ended, c.shows ? 0 : 1) << "raised before ShowInterstitial returns";
    if (c.shows) {
      EXPECT_EQ(gateway->nextInterstitialIn, clocks.monotonic + std::chrono::seconds(20));
    } else {
      EXPECT_EQ(gateway->nextInterstitialIn, next);
    }
    engine.Destroy(&gateway->gameObject());
    Frames(1);
  }
}

TEST_F(AdsSceneTest, PacingIgnoresTheDeviceDate) {
  Rewarded* gateway = Gateway(scripted);
  // Only the local date moves back. The deadline is a monotonic time point, so 20 s still suffice;
  // measured by the date, the wait would last an hour longer.
  clocks.localTicks -= 3600 * gb::Clock::kTicksPerSecond;  // the user sets the date back an hour
  clocks.Advance(20);
  EXPECT_TRUE(gateway->IsInterstitialAvailable());
}

TEST_F(AdsSceneTest, TheProviderInUseIsLoggedAndTheSimulatedOneOnlyInDevelopmentBuilds) {
  struct Case {
    const char* name;
    bool simulatedAsProvider, debug;
    const char* development;
    const char* release;
  };
  // The simulated provider can come into use in two ways, by the debug switch or by being wired as
  // the real one, and a release build must refuse both. In the last row the gateway is not handed
  // the SDK provider, so it has to come by it on its own.
  const Case cases[] = {
      {"the SDK", false, false, "MorvaneProvider", "MorvaneProvider"},
      {"debug switch", false, true, "AdProviderBase", "MorvaneProvider"},
      {"simulated provider as the real one", true, false, "AdProviderBase", "MorvaneProvider"},
  };
  for (const bool development : {true, false}) {
    // Set before the gateway is created, because the choice of provider is checked straight after
    // creation with no frame in between.
    ctx.platform.SetBuildFlavour(development ? gb::BuildFlavour::Development : gb::BuildFlavour::Release);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (development ? ", development build" : ", release build"));
      log.Clear();
      Rewarded* gateway = Gateway(c.simulatedAsProvider ? simulated : sdkProvider, c.debug);
      const std::string used = development ? c.development : c.release;
      EXPECT_TRUE(log.Contains("ads provider: " + used));
      EXPECT_EQ(gateway->Provider->TypeName(), used);
      // Only the release build with the switch on mentions Rewarded.Debug. The log is cleared for
      // each row, so an earlier message cannot satisfy this check.
      EXPECT_EQ(log.Contains("Rewarded.Debug"), !development && c.debug);
      engine.Destroy(&gateway->gameObject());
      Frames(1);
    }
  }
}

// --- the rewarded protocol ------------------------------------------------------------------------

TEST_F(AdsSceneTest, TheSimulatedProviderPaysInsideTheRequestAndTheLevelDefaultsToTheModels) {
  ctx.platform.SetBuildFlavour(gb::BuildFlavour::Development);  // a release build never simulates
  struct Case {
    std::optional<int> level;
    int reported;
  };
  // Without a level the front reports the model's 6; an explicit 3 wins over it.
  const Case cases[] = {{std::nullopt, 6}, {3, 3}};
  Gateway(sdkProvider, /*debug=*/true);
  HyperRewarded* front = Front();
  model.Level = 6;
  for (const Case& c : cases) {
    ctx.analytics->events.clear();
    std::vector<bool> results;
    ASSERT_TRUE(front->IsRewardedAvailable());
    EXPECT_TRUE(front->ShowRewarded(
        "Revive", [&](bool shown) { results.push_back(shown); }, c.level));
    EXPECT_EQ(results, std::vector<bool>{true}) << "paid before ShowRewarded returned";
    EXPECT_EQ(front->lastLevel, c.reported);
    EXPECT_EQ(Reported(),
              std::vector<std::string>{"Rewarded:Revive:Triggered=" + std::to_string(c.reported)});
  }
}

TEST_F(AdsSceneTest, ARefusedRequestHearsNotShownAtOnceAndChangesNothing) {
  ctx.platform.ads().SetFillMode(gb::AdFillMode::None);
  Gateway(sdkProvider);
  HyperRewarded* front = Front();
  // Seeded with values that differ from the request's "Revive" and the model's level 7, so any
  // write made by the refused request would show up below.
  front->lastReason = "Extra Coins";
  front->lastLevel = 2;
  model.Level = 7;

  std::vector<bool> results;
  EXPECT_FALSE(front->IsRewardedAvailable());
  EXPECT_FALSE(front->ShowRewarded("Revive", [&](bool shown) { results.push_back(shown); }));
  EXPECT_EQ(results, std::vector<bool>{false}) << "told before ShowRewarded returned";
  // Gives a late second result time to arrive; the list must still hold the single refusal.
  Frames(40);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(front->lastReason, "Extra Coins");
  EXPECT_EQ(front->lastLevel, 2);
  EXPECT_FALSE(ctx.platform.ads().shownAd());
  EXPECT_TRUE(Reported().empty());
}

TEST_F(AdsSceneTest, TwoPressesDuringOneAdPayOneRewardAndTheSecondCallerHearsNotShown) {
  // This provider stays available while its video plays, and reports earned then closed, as the
  // SDK does: only the front stands between a second press and a second payment.
  Gateway(scripted);
  HyperRewarded* front = Front();
  model.Level = 4;

  std::vector<std::string> heard;
  auto press = [&](const std::string& reason) {
    // `reason` is captured by copy because the callback is kept until the ad ends, after press and
    // its argument are gone.
    return front->ShowRewarded(reason, [&heard, reason](bool shown) {
      heard.push_back(reason + (shown ? ": paid" : ": not shown"));
    });
  };
  EXPECT_TRUE(press("Extra Coins"));
  EXPECT_TRUE(front->IsRewardedInFlight());
  EXPECT_FALSE(press("Revive")) << "refused while the first request waits";
  EXPECT_EQ(heard, std::vector<std::string>{"Revive: not shown"});
  EXPECT_EQ(front->lastReason, "Extra Coins");
  EXPECT_EQ(scripted->rewardedRequests, 1);

  // The first report ends the request and pays it. The second finds no request waiting, so it must
  // neither add a result nor turn the payment into a refusal.
  scripted->OnRewardedShown(true);
  scripted->OnRewardedShown(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"Revive: not shown", "Extra Coins: paid"}));
  EXPECT_EQ(Reported(), std::vector<std::string>{"Rewarded:Extra Coins:Triggered=4"});
  EXPECT_FALSE(front->IsRewardedInFlight());

  // The next press is a request of its own, with its own result.
  EXPECT_TRUE(press("Revive"));
  scripted->OnRewardedShown(false);
  EXPECT_EQ(heard.back(), "Revive: not shown");
  // Three presses but two provider requests: the refused one never got past the front.
  EXPECT_EQ(scripted->rewardedRequests, 2);
}

TEST_F(AdsSceneTest, ARequestThatNeverHearsBackEndsAsNotShownAfterSixtySecondsOfFocusedTime) {
  Gateway(scripted);
  HyperRewarded* front = Front();
  std::vector<bool> results;
  ASSERT_TRUE(front->ShowRewarded("Revive", [&](bool shown) { results.push_back(shown); }));

  // Time away from the game does not count: the ad holds the focus while it shows.
  engine.NotifyApplicationFocus(false);
  // 400 frames of 0.5 s make 200 s, more than three times the limit, so counting unfocused time
  // would end the request here.
  for (int i = 0; i < 400; ++i) engine.Frame(0.5);
  engine.NotifyApplicationFocus(true);
  // 119 frames of 0.5 s reach 59.5 s of focused time, still under the limit; the single frame
  // after the checks brings it to exactly 60.
  for (int i = 0; i < 119; ++i) engine.Frame(0.5);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(front->IsRewardedInFlight());
  engine.Frame(0.5);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(front->IsRewardedInFlight());
  EXPECT_TRUE(log.Contains("did not report a result within 60 s"));

  // A result that comes after all pays nothing: its request has ended.
  scripted->OnRewardedShown(true);
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(AdsSceneTest, TheSdkVideoReachesItsRequestOnceAndReportsOnce) {
  Gateway(sdkProvider);
  HyperRewarded* front = Front();
  model.Level = 2;
  std::vector<bool> results;
  ASSERT_TRUE(
      front->ShowRewarded(HyperAnalytics::EXTRA_TAPE_WIDTH, [&](bool shown) { results.push_back(shown); }));
  EXPECT_TRUE(results.empty());
  Frames(40);
  EXPECT_EQ(results, std::vector<bool>{true});
  // The reported text comes from the constant's value, which reads differently from its name
  // EXTRA_TAPE_WIDTH.
  EXPECT_EQ(Reported(), std::vector<std::string>{"Rewarded:Double Tape Width:Triggered=2"});
}

TEST_F(AdsSceneTest, ShowInterstitialReportsTheRequestEvenWhenTheGatewaySkipsIt) {
  Rewarded* gateway = Gateway(scripted);
  HyperRewarded* front = Front();
  model.Level = 9;
  int ended = 0;
  gateway->InterstitialShownEvent.Subscribe([&] { ++ended; });
  front->ShowInterstitial();  // within the first period
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(scripted->interstitialRequests, 0);
  // The event stands for the request, not for an ad on screen: it carries level 9 although the
  // provider was never asked.
  EXPECT_EQ(Reported(), std::vector<std::string>{"Interstitials:ShowSucceeded=9"});
}

// --- the SDK adapter ------------------------------------------------------------------------------

TEST_F(AdsSceneTest, TheSdkAdapterEndsEveryRequestIncludingFailedShows) {
  struct Case {
    const char* name;
    gb::AdFillMode fill;
    gb::RewardedOutcome outcome;
    std::vector<std::string> rewarded, interstitial;
  };
  // A watched video reports twice, earned and then closed, which is why the front has to take only
  // the first result. Every other outcome gives one "false", and an interstitial ends exactly
  // once, even when showing fails or nothing is loaded.
  const Case cases[] = {
      {"watched", gb::AdFillMode::Ready, gb::RewardedOutcome::Watched, {"true", "false"}, {"ended"}},
      {"closed early", gb::AdFillMode::Ready, gb::RewardedOutcome::ClosedEarly, {"false"}, {"ended"}},
      {"show fails", gb::AdFillMode::Fail, gb::RewardedOutcome::Watched, {"false"}, {"ended"}},
      {"nothing loaded", gb::AdFillMode::None, gb::RewardedOutcome::Watched, {"false"}, {"ended"}},
  };
  // No gateway exists in this test, so the adapter is initialised by hand before the first
  // request.
  sdkProvider->Init();
  sdkProvider->Init();  // a second Init must not double the results
  std::vector<std::string> results;
  sdkProvider->RewardedVideoAdShownEvent.Subscribe(
      [&](bool shown) { results.push_back(shown ? "true" : "false"); });
  sdkProvider->InterstitialAdShownEvent.Subscribe([&] { results.push_back("ended"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx.platform.ads().SetFillMode(c.fill);
    ctx.platform.ads().SetRewardedOutcome(c.outcome);
    // Under Fail an ad counts as available and only the show goes wrong, so availability is no
    // promise of a result.
    EXPECT_EQ(sdkProvider->IsRewardedAvailable(), c.fill != gb::AdFillMode::None);
    EXPECT_EQ(sdkProvider->IsInterstitialAvailable(), c.fill != gb::AdFillMode::None);

    results.clear();
    sdkProvider->ShowRewarded();
    EXPECT_TRUE(results.empty()) << "the SDK reports at the frame end";
    Frames(40);
    EXPECT_EQ(results, c.rewarded);
    results.clear();
    sdkProvider->ShowInterstitial();
    Frames(40);
    EXPECT_EQ(results, c.interstitial);
  }
}

TEST_F(AdsSceneTest, AFailedInterstitialStillEndsTheGatewaysWait) {
  ctx.platform.ads().SetFillMode(gb::AdFillMode::Fail);
  Rewarded* gateway = Gateway(sdkProvider);
  int ended = 0;
  gateway->InterstitialShownEvent.Subscribe([&] { ++ended; });
  clocks.Advance(20);
  gateway->ShowInterstitial();
  // A skipped request would have raised the event at once, so 0 here shows that the request
  // reached the SDK. The failure is then heard one frame later.
  EXPECT_EQ(ended, 0);
  Frames(1);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace gluebound
