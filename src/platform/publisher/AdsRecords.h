#pragma once

#include <string>

namespace gb {

/// How the simulated ad network fills requests; chosen per run with `--ads ready|none|fail`.
enum class AdFillMode {
  Ready,  ///< rewarded videos and interstitials are loaded and show; banners load
  None,   ///< nothing is ever loaded; a show request fails
  Fail,   ///< ads report loaded, but every show fails with a show-failed notification
};

/// How a rewarded video that ends by itself (headless) ends.
enum class RewardedOutcome {
  Watched,      ///< watched to the end: reward notification, then close
  ClosedEarly,  ///< closed before the end: close only, no reward
};

enum class AdFormat { RewardedVideo, Interstitial };

/// Standard banner sizes; `BannerHeightPixels` gives their heights.
enum class BannerSize {
  Banner,     ///< 320 x 50
  Large,      ///< 320 x 90
  Rectangle,  ///< 300 x 250
  Smart,      ///< full width x 50 on phones
};

enum class BannerPosition { Bottom, Top };

/// What the SDK tells about the ad a notification is for.
struct AdInfo {
  AdFormat format = AdFormat::RewardedVideo;
  std::string placement;  ///< the placement asked for; "" asks for the default one
  std::string adUnit;     ///< "rewarded_video", "interstitial" or "banner"
  int showId = 0;         ///< counts the show requests of the run from 1; 0 for banners
};

/// The reward of a rewarded video (the default placement pays one "Reward").
struct AdReward {
  std::string name = "Reward";
  int amount = 1;
};

/// Why a show request failed.
struct AdError {
  enum Code {
    NoFill = 509,           ///< nothing loaded for the request
    AlreadyShowing = 520,   ///< another full-screen ad is on screen
    ShowFailed = 1022,      ///< loaded, but the show itself failed (fill mode Fail)
  };
  int code = ShowFailed;
  std::string message;
};

/// Height in screen pixels of a banner of `size` at the reference density.
constexpr int BannerHeightPixels(BannerSize size) {
  switch (size) {
    case BannerSize::Large: return 90;
    case BannerSize::Rectangle: return 250;
    case BannerSize::Banner:
    case BannerSize::Smart: break;
  }
  return 50;
}

}  // namespace gb
