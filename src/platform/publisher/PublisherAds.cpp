/*
 * Simulates an ad network in which calls only record state and `FrameEnd` does the work. A show
 * request either fills `_shown` or queues a failure. Each frame end loads a pending banner, opens,
 * advances or closes the shown ad, then delivers the queued notifications.
 */
#include "platform/publisher/PublisherAds.h"

#include "platform/core/Engine.h"

namespace gb {

namespace {

const char* AdUnit(AdFormat format) {
  return format == AdFormat::RewardedVideo ? "rewarded_video" : "interstitial";
}

}  // namespace

PublisherAds::~PublisherAds() = default;

void PublisherAds::Attach(Engine& engine) {
  _attachment = std::make_shared<int>(0);
  // The handler holds a weak copy, so replacing, resetting or destroying `_attachment` expires it,
  // and neither `this` nor `engine` is touched afterwards.
  std::weak_ptr<int> token = _attachment;
  engine.AddPhaseHandler(FramePhase::FrameEnd, [this, token, &engine] {
    if (!token.expired()) FrameEnd(engine);
  });
}

void PublisherAds::Detach() { _attachment.reset(); }

std::optional<AdFillMode> PublisherAds::ParseFillMode(std::string_view text) {
  if (text == "ready") return AdFillMode::Ready;
  if (text == "none") return AdFillMode::None;
  if (text == "fail") return AdFillMode::Fail;
  return std::nullopt;
}

const char* PublisherAds::FillModeName(AdFillMode mode) {
  switch (mode) {
    case AdFillMode::None: return "none";
    case AdFillMode::Fail: return "fail";
    case AdFillMode::Ready: break;
  }
  return "ready";
}

bool PublisherAds::CanShow() const { return _fillMode != AdFillMode::None && !_shown; }

bool PublisherAds::IsRewardedVideoReady(std::string_view) const { return CanShow(); }

bool PublisherAds::IsInterstitialReady(std::string_view) const { return CanShow(); }

void PublisherAds::ShowRewardedVideo(std::string_view placement) { Show(AdFormat::RewardedVideo, placement); }

void PublisherAds::ShowInterstitial(std::string_view placement) { Show(AdFormat::Interstitial, placement); }

void PublisherAds::Show(AdFormat format, std::string_view placement) {
  // The id is taken before the outcome is known, so failed requests use up numbers too.
  AdInfo info{format, std::string(placement), AdUnit(format), ++_lastShowId};
  std::optional<AdError> error;
  // The order decides the error: with fill mode None, a request made while an ad is on screen
  // reports `NoFill`.
  if (_fillMode == AdFillMode::None) {
    error = AdError{AdError::NoFill, "no ad loaded"};
  } else if (_shown) {
    error = AdError{AdError::AlreadyShowing, "another ad is on screen"};
  } else if (_fillMode == AdFillMode::Fail) {
    error = AdError{AdError::ShowFailed, "show failed"};
  }
  if (!error) {
    _shown = ShownAd{std::move(info)};
    return;
  }
  Queue([this, format, e = *error, info = std::move(info)] {
    (format == AdFormat::RewardedVideo ? OnRewardedVideoShowFailed : OnInterstitialShowFailed).Raise(e, info);
  });
}

void PublisherAds::CloseShownAd() {
  if (_shown) _shown->closeRequested = true;
}

void PublisherAds::LoadBanner(BannerSize size, BannerPosition position, std::string placement, Color background) {
  // Starts over as requested, not loaded and not hidden, so an earlier `HideBanner` does not carry
  // over.
  _banner = Banner{true, false, false, size, position, std::move(placement), background};
}

void PublisherAds::ShowBanner() { _banner.hidden = false; }

void PublisherAds::HideBanner() { _banner.hidden = true; }

void PublisherAds::FrameEnd(Engine& engine) {
  // Under fill mode None the request stays pending and is tested again at each frame end.
  if (_banner.requested && !_banner.loaded && _fillMode != AdFillMode::None) {
    _banner.loaded = true;
    // `AdFormat` has no banner value, so listeners must recognise a banner by its unit name or its
    // id of 0.
    Queue([this, info = AdInfo{AdFormat::Interstitial, _banner.placement, "banner", 0}] { OnBannerLoaded.Raise(info); });
  }

  if (_shown) {
    // The opening frame end is not counted: with `_autoCloseFrames` at 1, the ad opens at one
    // frame end and closes at the next. An ad closed before it opened does both in the same call.
    if (!_shown->opened) {
      _shown->opened = true;
      _tookFocus = engine.hasFocus();
      if (_tookFocus) engine.NotifyApplicationFocus(false);
    } else if (!_shown->closeRequested) {  // the video stopped when its close button was pressed
      ++_shown->frames;
      _shown->seconds += engine.time().unscaledDeltaTime;
    }
    // A focus handler may have closed the ad.
    if (_shown && (_shown->closeRequested || (_autoCloseFrames > 0 && _shown->frames >= _autoCloseFrames)))
      Close(engine);
  }

  // Handlers may queue more (a show request that fails at once): those wait for the next frame
  // end, so no notification is ever raised inside the call that caused it.
  std::vector<std::function<void()>> due;
  // Swapping also keeps the loop valid, since a handler that queues would otherwise grow the
  // vector being iterated.
  due.swap(_queue);
  for (const auto& notify : due) notify();
}

void PublisherAds::Close(Engine& engine) {
  // The slot is emptied before the focus handlers run, so they can already request another ad.
  ShownAd ad = std::move(*_shown);
  _shown.reset();
  if (ad.info.format == AdFormat::RewardedVideo) {
    // A requested close goes by time: 3.2 of 5 seconds pays nothing. An automatic close ignores
    // the time and follows the outcome setting.
    bool watched = ad.closeRequested ? ad.seconds >= _videoSeconds : _rewardedOutcome == RewardedOutcome::Watched;
    if (watched) Queue([this, info = ad.info] { OnRewardedVideoRewarded.Raise(AdReward{}, info); });
    Queue([this, info = ad.info] { OnRewardedVideoClosed.Raise(info); });
  } else {
    Queue([this, info = ad.info] { OnInterstitialClosed.Raise(info); });
  }
  if (_tookFocus) {
    _tookFocus = false;
    // The close notifications are already queued but go out after this, later in the same
    // `FrameEnd`.
    engine.NotifyApplicationFocus(true);
  }
}

}  // namespace gb
