#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/publisher/AdsRecords.h"

namespace gb {

class Engine;

/// The publisher's advertising SDK: rewarded videos, interstitials and a banner, with the
/// notifications a real ad SDK sends. On the desktop it is a local stand-in; fill and outcome are
/// settings (`--ads`, tests), and a shown ad is either a full-screen overlay drawn by
/// `DrawAdsOverlay` (window) or ends by itself after a number of frames (headless).
///
/// Notifications are never raised inside a call. They are queued and delivered on the main thread
/// at one point of the frame: the `FramePhase::FrameEnd` phase of the attached engine (after
/// end-of-frame routines, before deferred destruction), in the order they arose. So a show request
/// made in frame N reports at the earliest at the end of frame N; a shown ad reports when it closes.
///
/// While a full-screen ad is on screen the application has no input focus: the ad takes it
/// (`Engine::NotifyApplicationFocus(false)`) at the frame end after the show request and gives it
/// back when it closes, before the close notifications go out - as a phone does when the ad's own
/// screen opens and closes. Focus that the application did not have is not given back.
///
/// One per platform, main thread only. Game rules (pacing, who may show what) do not live here.
class PublisherAds {
public:
  /// What a full-screen ad on screen is doing.
  struct ShownAd {
    AdInfo info;
    int frames = 0;        ///< frame ends passed since it opened
    double seconds = 0;    ///< real seconds since it opened
    bool opened = false;   ///< the open (focus loss) happened at a frame end
    bool closeRequested = false;
  };

  PublisherAds() = default;
  ~PublisherAds();
  PublisherAds(const PublisherAds&) = delete;
  PublisherAds& operator=(const PublisherAds&) = delete;

  /// Delivers notifications and runs shown ads from `engine`'s frame end; an engine attaches the
  /// SDK of its platform when it is made. Attaching again (to this or another engine) replaces the
  /// previous attachment. Neither that nor `Detach` touches the old engine, so it may be gone.
  void Attach(Engine& engine);
  void Detach();

  // --- settings -------------------------------------------------------------------------------
  void SetFillMode(AdFillMode mode) { _fillMode = mode; }
  AdFillMode fillMode() const { return _fillMode; }
  /// "ready", "none" or "fail" (the `--ads` values); nullopt for anything else.
  static std::optional<AdFillMode> ParseFillMode(std::string_view text);
  static const char* FillModeName(AdFillMode mode);

  /// How a rewarded video that ends by itself ends. Default: watched.
  void SetRewardedOutcome(RewardedOutcome outcome) { _rewardedOutcome = outcome; }
  RewardedOutcome rewardedOutcome() const { return _rewardedOutcome; }

  /// Frame ends after which a shown ad closes by itself (with the rewarded outcome setting).
  /// Default 30; 0: it stays until `CloseShownAd` (the overlay's close button).
  void SetAutoCloseFrames(int frames) { _autoCloseFrames = frames < 0 ? 0 : frames; }
  int autoCloseFrames() const { return _autoCloseFrames; }

  /// Real seconds a rewarded video runs; closing it from the overlay earlier forfeits the reward.
  /// Default 5.
  void SetVideoSeconds(double seconds) { _videoSeconds = seconds < 0 ? 0 : seconds; }
  double videoSeconds() const { return _videoSeconds; }

  // --- rewarded videos and interstitials --------------------------------------------------------
  /// True when `ShowRewardedVideo` can show one now: fill mode Ready or Fail and no full-screen
  /// ad on screen. `placement` "" is the default placement; every placement is filled alike.
  bool IsRewardedVideoReady(std::string_view placement = {}) const;
  /// Shows a rewarded video. Later: reward (if watched to the end), then close; or show-failed
  /// when none is ready, another ad is on screen, or the fill mode is Fail.
  void ShowRewardedVideo(std::string_view placement = {});

  bool IsInterstitialReady(std::string_view placement = {}) const;
  /// Shows an interstitial. Later: close, or show-failed as for rewarded videos.
  void ShowInterstitial(std::string_view placement = {});

  /// The full-screen ad on screen, if any.
  const std::optional<ShownAd>& shownAd() const { return _shown; }
  /// Closes the ad on screen at the next frame end, as its close button does. A rewarded video
  /// closed before `videoSeconds` have passed pays no reward. Nothing on screen: no effect.
  void CloseShownAd();

  // --- banner --------------------------------------------------------------------------------
  /// Loads a banner (replacing any earlier one). It is loaded at the next frame end, with the
  /// banner-loaded notification, unless the fill mode is None (then it never loads). A loaded
  /// banner is on screen until `HideBanner`.
  void LoadBanner(BannerSize size, BannerPosition position, std::string placement, Color background);
  void ShowBanner();
  void HideBanner();
  bool IsBannerLoaded() const { return _banner.loaded; }
  /// Loaded and not hidden.
  bool IsBannerVisible() const { return _banner.loaded && !_banner.hidden; }
  BannerSize bannerSize() const { return _banner.size; }
  BannerPosition bannerPosition() const { return _banner.position; }
  Color bannerBackground() const { return _banner.background; }

  // --- notifications (raised at the frame end, see above) --------------------------------------
  /// A rewarded video was watched to the end; always before its close notification.
  Event<const AdReward&, const AdInfo&> OnRewardedVideoRewarded;
  Event<const AdInfo&> OnRewardedVideoClosed;
  Event<const AdError&, const AdInfo&> OnRewardedVideoShowFailed;
  Event<const AdInfo&> OnInterstitialClosed;
  Event<const AdError&, const AdInfo&> OnInterstitialShowFailed;
  Event<const AdInfo&> OnBannerLoaded;

  /// One frame end of the attached engine; public so that a test can drive the SDK alone.
  void FrameEnd(Engine& engine);

private:
  struct Banner {
    bool requested = false;
    bool loaded = false;
    bool hidden = false;
    BannerSize size = BannerSize::Banner;
    BannerPosition position = BannerPosition::Bottom;
    std::string placement;
    Color background;
  };

  bool CanShow() const;
  void Show(AdFormat format, std::string_view placement);
  void Close(Engine& engine);
  void Queue(std::function<void()> notification) { _queue.push_back(std::move(notification)); }

  AdFillMode _fillMode = AdFillMode::Ready;
  RewardedOutcome _rewardedOutcome = RewardedOutcome::Watched;
  static constexpr int kDefaultAutoCloseFrames = 30;
  static constexpr double kDefaultVideoSeconds = 5;
  int _autoCloseFrames = kDefaultAutoCloseFrames;
  double _videoSeconds = kDefaultVideoSeconds;

  std::optional<ShownAd> _shown;
  bool _tookFocus = false;
  int _lastShowId = 0;
  Banner _banner;
  std::vector<std::function<void()>> _queue;
  // Changes with every attachment; a phase handler left in an old engine checks it and does
  // nothing, so detaching never has to reach an engine that may be gone.
  std::shared_ptr<int> _attachment;
};

}  // namespace gb
