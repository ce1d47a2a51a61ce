/*
 * Draws either the full-screen ad or the banner, reading the state of `PublisherAds` afresh on
 * each call and keeping none of its own. The only thing it changes is the close request made by
 * the button, which the ads object acts on at its frame end.
 */
#include "platform/publisher/AdsOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/publisher/PublisherAds.h"

namespace gb {

namespace {

ImU32 ToImGui(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

void DrawBanner(const PublisherAds& ads, ImVec2 display) {
  // The banner stands in for the publisher's own view above the game, so it goes on the
  // foreground list where no game window can cover it.
  const float height = static_cast<float>(BannerHeightPixels(ads.bannerSize()));
  // On a display 720 high, a 50 pixel banner at the bottom starts at 670.
  const float top = ads.bannerPosition() == BannerPosition::Bottom ? display.y - height : 0.0f;
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  draw->AddRectFilled(ImVec2(0, top), ImVec2(display.x, top + height), ToImGui(ads.bannerBackground()));
  const char* label = "Advertisement";
  ImVec2 size = ImGui::CalcTextSize(label);
  draw->AddText(ImVec2((display.x - size.x) * 0.5f, top + (height - size.y) * 0.5f), IM_COL32(128, 128, 128, 255),
                label);
}

void DrawFullScreenAd(PublisherAds& ads, const PublisherAds::ShownAd& ad, ImVec2 display) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(display);
  ImGui::SetNextWindowBgAlpha(0.96f);
  ImGui::SetNextWindowFocus();
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
  if (ImGui::Begin("##publisher_ad", nullptr, flags)) {
    const bool rewarded = ad.info.format == AdFormat::RewardedVideo;
    // Never negative, and rounded up for display: 5 s of video with 1.2 s played leaves 3.8 and
    // reads "4 s", so "0 s" is never shown.
    const double left = std::max(0.0, ads.videoSeconds() - ad.seconds);
    std::string title = rewarded ? "Rewarded video" : "Interstitial";
    std::string countdown = left > 0 ? (rewarded ? "Reward in " : "Ends in ") +
                                           std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                     : (rewarded ? "Reward earned" : "Ad over");

    ImGui::SetCursorPos(ImVec2(display.x * 0.5f - ImGui::CalcTextSize(title.c_str()).x * 0.5f, display.y * 0.4f));
    ImGui::TextUnformatted(title.c_str());
    ImGui::SetCursorPosX(display.x * 0.5f - ImGui::CalcTextSize(countdown.c_str()).x * 0.5f);
    ImGui::TextUnformatted(countdown.c_str());

    // The label agrees with `PublisherAds::Close`, which pays the reward on a requested close once
    // the played seconds reach `videoSeconds`.
    const char* close = rewarded && left > 0 ? "Close (no reward)" : "Close";
    ImVec2 button(std::max(160.0f, ImGui::CalcTextSize(close).x + 24.0f), 40.0f);
    ImGui::SetCursorPos(ImVec2(display.x - button.x - 16.0f, 16.0f));
    // This only sets a flag, so `ad` stays valid for the rest of the function.
    if (ImGui::Button(close, button)) ads.CloseShownAd();
  }
  // Dear ImGui needs `End` even when `Begin` returned false.
  ImGui::End();
}

}  // namespace

// After a close request the overlay disappears at once, although the ad counts as shown until the
// next frame end; a visible banner is drawn meanwhile.
void DrawAdsOverlay(PublisherAds& ads) {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // A full-screen ad covers the banner as well as the game.
  if (const auto& ad = ads.shownAd(); ad && !ad->closeRequested)
    DrawFullScreenAd(ads, *ad, display);
  else if (ads.IsBannerVisible())
    DrawBanner(ads, display);
}

}  // namespace gb
