#pragma once

namespace gb {

class PublisherAds;

/// Draws what the ad SDK has on screen into the current Dear ImGui frame: the full-screen ad with
/// its countdown and close button, and the banner strip. Call it between `ImGui::NewFrame()` and
/// `ImGui::Render()`, after the game's own interface so that the ad covers it. The close button
/// asks the SDK to close the ad at the next frame end (`PublisherAds::CloseShownAd`).
void DrawAdsOverlay(PublisherAds& ads);

}  // namespace gb
