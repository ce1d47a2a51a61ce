/*
 * Drives simulated ads through whole engine frames and compares the notifications they cause with
 * an expected journal. AdsRig subscribes handlers that each append one line of text, so one vector
 * comparison checks which events came, in what order and with which show id. Show, load and close
 * calls only request something; the frame end delivers the answer, which is why the tests run
 * Frames before they read the journal. The tables of ad shows build a new AdsRig per case, because
 * settings and show ids would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/publisher/PublisherAds.h"

namespace gb {
namespace {

// Writes every focus change into the shared journal, so that its order against the ad
// notifications shows.
class FocusRecorder : public Component {
public:
  // Borrowed, and dereferenced without a check: it has to be set before the first focus change
  // reaches the component.
  std::vector<std::string>* journal = nullptr;
  void OnApplicationFocus(bool focused) override { journal->push_back(focused ? "focus" : "no focus"); }
};

// A fresh SDK attached to its own engine, with every notification written into a journal.
struct AdsRig {
  // The order of the members matters: the engine is constructed from the platform, and ads refers
  // into it.
  Platform platform;
  Engine engine{platform};
  PublisherAds& ads = platform.ads();
  std::vector<std::string> journal;

  AdsRig() {
    // The handlers capture this, so a rig has to stay at the address where it was constructed.
    ads.OnRewardedVideoRewarded.Subscribe([this](const AdReward& r, const AdInfo& i) {
      journal.push_back("rewarded " + r.name + " x" + std::to_string(r.amount) + " #" + std::to_string(i.showId));
    });
    ads.OnRewardedVideoClosed.Subscribe(
        [this](const AdInfo& i) { journal.push_back("rewarded closed #" + std::to_string(i.showId)); });
    // Failures are journaled by error code alone, without a show id, so the expected texts for
    // them carry no number.
    ads.OnRewardedVideoShowFailed.Subscribe([this](const AdError& e, const AdInfo&) {
      journal.push_back("rewarded show failed " + std::to_string(e.code));
    });
    ads.OnInterstitialClosed.Subscribe(
        [this](const AdInfo& i) { journal.push_back("interstitial closed #" + std::to_string(i.showId)); });
    ads.OnInterstitialShowFailed.Subscribe([this](const AdError& e, const AdInfo&) {
      journal.push_back("interstitial show failed " + std::to_string(e.code));
    });
    ads.OnBannerLoaded.Subscribe([this](const AdInfo& i) { journal.push_back("banner loaded " + i.placement); });
  }

  // The frame length only matters where watched time counts; automatic closing is set in frames.
  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) engine.Frame(seconds);
  }
};

class AdsTest : public ::testing::Test, protected AdsRig {};

TEST_F(AdsTest, NotificationsArriveAtTheFrameEndNeverInsideTheShowCall) {
  // With every show failing, both requests are answered within a single frame and no ad stays
  // open.
  ads.SetFillMode(AdFillMode::Fail);
  struct Requester : Component {
    void Update() override {
      // The check on the frame count limits the request to one frame. It is made in the middle of
      // an update, so a delivery from inside the call would land in the journal before "render".
      if (Time::frameCount() == 1) engine().platform().ads().ShowRewardedVideo();
    }
  };
  engine.CreateGameObject("requester")->AddComponent<Requester>();
  engine.AddPhaseHandler(FramePhase::Render, [this] { journal.push_back("render"); });
  engine.AddPhaseHandler(FramePhase::FrameEnd, [this] { journal.push_back("frame end"); });

  // Requested before the frame, while the video is requested during it; the failures are expected
  // in the order of the requests.
  ads.ShowInterstitial();
  EXPECT_TRUE(journal.empty());
  Frames(1);
  // The SDK attached first, so its frame-end delivery comes before the later phase handler.
  EXPECT_EQ(journal, (std::vector<std::string>{"render", "interstitial show failed 1022",
                                               "rewarded show failed 1022", "frame end"}));
}

TEST(AdsFillTest, FillModeDecidesReadinessAndHowAShowEnds) {
  struct Case {
    AdFillMode mode;
    RewardedOutcome outcome;
    // Readiness does not promise a successful show: Fail reports ready and then fails with 1022,
    // while None reports not ready and fails with 509.
    bool ready;
    std::vector<std::string> rewarded, interstitial;
  };
  // Show ids run on across both kinds of ad, so after video #1 the interstitial is #2. An early
  // close drops the reward line but keeps the close line.
  const Case cases[] = {
      {AdFillMode::Ready, RewardedOutcome::Watched, true, {"rewarded Reward x1 #1", "rewarded closed #1"},
       {"interstitial closed #2"}},
      {AdFillMode::Ready, RewardedOutcome::ClosedEarly, true, {"rewarded closed #1"}, {"interstitial closed #2"}},
      {AdFillMode::None, RewardedOutcome::Watched, false, {"rewarded show failed 509"},
       {"interstitial show failed 509"}},
      {AdFillMode::Fail, RewardedOutcome::Watched, true, {"rewarded show failed 1022"},
       {"interstitial show failed 1022"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(PublisherAds::FillModeName(c.mode)) +
                 (c.outcome == RewardedOutcome::Watched ? " watched" : " closed early"));
    AdsRig fresh;
    fresh.ads.SetFillMode(c.mode);
    fresh.ads.SetRewardedOutcome(c.outcome);
    EXPECT_EQ(fresh.ads.IsRewardedVideoReady(), c.ready);
    EXPECT_EQ(fresh.ads.IsInterstitialReady("level_end"), c.ready);

    fresh.ads.ShowRewardedVideo();
    // Longer than the default time on screen; the focus test below sees an interstitial closed
    // after 31 frames.
    fresh.Frames(40);
    EXPECT_EQ(fresh.journal, c.rewarded);
    fresh.journal.clear();
    fresh.ads.ShowInterstitial();
    fresh.Frames(40);
    EXPECT_EQ(fresh.journal, c.interstitial);
  }
}

TEST_F(AdsTest, AShownAdClosesAfterItsFramesAndBlocksOtherAdsMeanwhile) {
  // The frame that opens the ad is not one of the three: it opens at the first frame end, is still
  // there after the third, and closes at the fourth.
  ads.SetAutoCloseFrames(3);
  ads.ShowRewardedVideo("double_coins");
  // Readiness of both kinds drops within the show call itself, before a frame has run.
  EXPECT_FALSE(ads.IsRewardedVideoReady());
  EXPECT_FALSE(ads.IsInterstitialReady());
  ASSERT_TRUE(ads.shownAd());
  EXPECT_EQ(ads.shownAd()->info.placement, "double_coins");

  // A show during another ad fails with 520 and leaves the running video alone, which still ends
  // as #1.
  ads.ShowInterstitial();
  Frames(1);  // the frame end that opens the video
  EXPECT_EQ(journal, std::vector<std::string>{"interstitial show failed 520"});
  Frames(2);
  EXPECT_EQ(journal.size(), 1u);
  // The fourth frame end. The reward has to come before the close notification.
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"interstitial show failed 520", "rewarded Reward x1 #1",
                                               "rewarded closed #1"}));
  EXPECT_FALSE(ads.shownAd());
  EXPECT_TRUE(ads.IsRewardedVideoReady());
}

TEST_F(AdsTest, AnAdOnScreenTakesFocusAndGivesItBackBeforeItsCloseNotification) {
  engine.CreateGameObject("focus")->AddComponent<FocusRecorder>()->journal = &journal;
  // The application must hold focus first, or the ad would have none to take. The entries this
  // causes are cleared away before the ad is requested.
  engine.NotifyApplicationFocus(true);
  journal.clear();

  ads.ShowInterstitial();
  EXPECT_TRUE(journal.empty());
  Frames(1);
  EXPECT_EQ(journal, std::vector<std::string>{"no focus"});
  EXPECT_FALSE(engine.hasFocus());
  Frames(30);
  EXPECT_EQ(journal, (std::vector<std::string>{"no focus", "focus", "interstitial closed #1"}));
  EXPECT_TRUE(engine.hasFocus());

  // Focus the application did not have is not handed out by an ad.
  engine.NotifyApplicationFocus(false);
  journal.clear();
  ads.ShowInterstitial();
  // One frame to open and thirty more to close, as above, now without a single focus entry.
  Frames(31);
  EXPECT_EQ(journal, (std::vector<std::string>{"interstitial closed #2"}));
  EXPECT_FALSE(engine.hasFocus());
}

TEST(AdsCloseTest, ClosingARewardedVideoBeforeItsEndForfeitsTheReward) {
  struct Case {
    int framesBeforeClose;  // of 0.25 s each, after the one that opened the video
    std::vector<std::string> expected;
  };
  // The video lasts 1.0 s. Three frames of 0.25 s make 0.75 s and forfeit the reward; four make
  // exactly 1.0 s, as 0.25 has an exact binary form, and reaching the end is enough.
  const Case cases[] = {
      {0, {"rewarded closed #1"}},
      {3, {"rewarded closed #1"}},
      {4, {"rewarded Reward x1 #1", "rewarded closed #1"}},
  };
  {
    AdsRig rig;
    rig.ads.SetAutoCloseFrames(0);
    rig.ads.ShowInterstitial();
    rig.Frames(200);
    EXPECT_TRUE(rig.ads.shownAd()) << "without auto-close only the close button ends an ad";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.framesBeforeClose);
    AdsRig fresh;
    fresh.ads.SetAutoCloseFrames(0);
    fresh.ads.SetVideoSeconds(1.0);
    fresh.ads.ShowRewardedVideo();
    // The opening frame adds no watched time: with three more frames 1.0 s has passed in all, yet
    // that case earns nothing.
    fresh.Frames(1 + c.framesBeforeClose, 0.25);
    // Reaching the end of the video does not pay out by itself; the reward waits for the close.
    ASSERT_TRUE(fresh.journal.empty());
    fresh.ads.CloseShownAd();
    EXPECT_TRUE(fresh.journal.empty());
    // This frame delivers the result but must not count as watched, or the case of three frames
    // would reach 1.0 s here.
    fresh.Frames(1, 0.25);
    EXPECT_EQ(fresh.journal, c.expected);
  }
}

TEST_F(AdsTest, BannerLoadsAtTheFrameEndUnlessNothingFills) {
  ads.LoadBanner(BannerSize::Banner, BannerPosition::Bottom, "main_banner", Color{0, 0, 0, 1});
  EXPECT_FALSE(ads.IsBannerLoaded());
  Frames(1);
  EXPECT_EQ(journal, std::vector<std::string>{"banner loaded main_banner"});
  // A loaded banner is visible without a call to ShowBanner.
  EXPECT_TRUE(ads.IsBannerVisible());
  ads.HideBanner();
  EXPECT_FALSE(ads.IsBannerVisible());
  ads.ShowBanner();
  EXPECT_TRUE(ads.IsBannerVisible());
  Frames(5);
  // Hiding, showing and further frames do not repeat the load notification.
  EXPECT_EQ(journal.size(), 1u);

  journal.clear();
  ads.SetFillMode(AdFillMode::None);
  // A new load replaces the earlier banner even when it gets no fill, so nothing counts as loaded
  // afterwards. The rig journals no banner failures; the empty journal only shows that no load was
  // announced.
  ads.LoadBanner(BannerSize::Large, BannerPosition::Bottom, "other", Color{});
  Frames(5);
  EXPECT_FALSE(ads.IsBannerLoaded());
  EXPECT_TRUE(journal.empty());
}

TEST(AdsFillModeTest, ParsesTheCommandLineValuesOnly) {
  EXPECT_EQ(PublisherAds::ParseFillMode("ready"), AdFillMode::Ready);
  EXPECT_EQ(PublisherAds::ParseFillMode("none"), AdFillMode::None);
  EXPECT_EQ(PublisherAds::ParseFillMode("fail"), AdFillMode::Fail);
  // Matching is exact: an empty text, another case or a trailing space gives no mode.
  for (const char* bad : {"", "Ready", "yes", "fail "}) EXPECT_FALSE(PublisherAds::ParseFillMode(bad)) << bad;
}

}  // namespace
}  // namespace gb
