#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/publisher/AdsOverlay.h"
#include "platform/publisher/PublisherAds.h"

namespace gb {
namespace {

// Dear ImGui without a renderer: frames are built and their draw data thrown away, which is all
// the overlay's buttons need.
class AdsOverlayTest : public ::testing::Test {
protected:
  Platform platform;
  Engine engine{platform};
  PublisherAds& ads = platform.ads();
  std::vector<std::string> journal;

  AdsOverlayTest() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(800, 600);
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ads.SetAutoCloseFrames(0);
    ads.OnRewardedVideoRewarded.Subscribe([this](const AdReward&, const AdInfo&) { journal.push_back("rewarded"); });
    ads.OnRewardedVideoClosed.Subscribe([this](const AdInfo&) { journal.push_back("closed"); });
  }
  ~AdsOverlayTest() override { ImGui::DestroyContext(); }

  // One game frame of `seconds`, then one interface frame with the pointer at `pointer`.
  void Frame(double seconds, ImVec2 pointer, bool pressed) {
    engine.Frame(seconds);
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = static_cast<float>(seconds);
    io.MousePos = pointer;
    io.MouseDown[0] = pressed;
    ImGui::NewFrame();
    DrawAdsOverlay(ads);
    ImGui::Render();
  }

  // Presses and releases the close button in the top-right corner.
  void ClickClose() {
    const ImVec2 close(700, 36);
    Frame(0.1, close, false);
    Frame(0.1, close, true);
    Frame(0.1, close, false);
    Frame(0.1, ImVec2(0, 0), false);  // the frame end that closes the ad
  }
};

TEST_F(AdsOverlayTest, CloseButtonEndsTheVideoWithARewardOnlyAfterTheCountdown) {
  ads.SetVideoSeconds(2.0);
  ads.ShowRewardedVideo();
  ClickClose();
  EXPECT_EQ(journal, std::vector<std::string>{"closed"});
  EXPECT_FALSE(ads.shownAd());

  journal.clear();
  ads.ShowRewardedVideo();
  for (int i = 0; i < 30; ++i) Frame(0.1, ImVec2(0, 0), false);
  ASSERT_TRUE(ads.shownAd());
  ClickClose();
  EXPECT_EQ(journal, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(AdsOverlayTest, BannerAloneLeavesTheGameClickable) {
  ads.LoadBanner(BannerSize::Banner, BannerPosition::Bottom, "", Color{0.1f, 0.1f, 0.1f, 1});
  Frame(0.1, ImVec2(400, 580), false);
  ASSERT_TRUE(ads.IsBannerVisible());
  Frame(0.1, ImVec2(400, 580), false);
  // The banner is drawn, not a window: it takes no pointer from the game.
  EXPECT_FALSE(ImGui::GetIO().WantCaptureMouse);
  EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
}

}  // namespace
}  // namespace gb
