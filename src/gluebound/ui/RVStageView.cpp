/*
 * Runs a timed offer of help and reports the player's answer to the stage that opened it. `OnShow`
 * resets the countdown and press state, `Update` animates the counter and glow and may refuse on
 * timeout, and the buttons or the ad result give the other answers. `_press` ties an ad result to
 * the showing that asked for it; showing and hiding each begin a new one, so a late result is
 * dropped. Show and hide times are both on the clock of `Now`.
 */
#include "gluebound/ui/RVStageView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gluebound/flow/GameModel.h"
#include "gluebound/monetization/Analytics.h"
#include "gluebound/stages/StageRV.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<RVStageView>("RVStageView")
                            .Base<HyperView>()
                            .Field("SkipTime", &RVStageView::SkipTime, 0, 3600)
                            .Field("TextCounter", &RVStageView::TextCounter)
                            .Field("TextPulseEasing", &RVStageView::TextPulseEasing, 0, 30)
                            .Field("Glow", &RVStageView::Glow)
                            .Field("GlowPulseFrequency", &RVStageView::GlowPulseFrequency, -1000.0, 1000.0)
                            .Field("GlowRiseTime", &RVStageView::GlowRiseTime, -1000.0, 1000.0)
                            .Field("hideOnTimer", &RVStageView::hideOnTimer)
                            .Field("HelpButton", &RVStageView::HelpButton)
                            .Field("IgnoreButton", &RVStageView::IgnoreButton);
}  // namespace

void RVStageView::Awake() {
  HyperView::Awake();
  _links.Find(engine());
  if (gb::UiButton* b = HelpButton.Get()) _helpClicked = b->onClick.SubscribeScoped([this] { OnButtonHelpClicked(); });
  if (gb::UiButton* b = IgnoreButton.Get())
    _ignoreClicked = b->onClick.SubscribeScoped([this] { OnButtonIgnoreClicked(); });
}

// Records the authored scale and alpha as the baselines for the pulses, since `Update` overwrites
// both on the live objects.
void RVStageView::Start() {
  _btnShowClicked = false;
  if (const gb::UiText* counter = TextCounter.Get()) {
    initialTextScale = counter->transform().localScale();
    maxTextScale = initialTextScale * 1.5f;
  }
  if (const gb::UiImage* glow = Glow.Get()) glowMaxAlpha = glow->color.a;
}

void RVStageView::OnDestroy() {
  _helpClicked.Reset();
  _ignoreClicked.Reset();
}

double RVStageView::Now() const { return engine().time().timeSinceLevelLoad(); }

// An offer hidden at 12.0 still counts until 13.0. The value -999 for `hideTime` lies far enough
// back to mean no grace period.
bool RVStageView::Processing() const { return IsViewActive() || Now() - hideTime < kProcessingSeconds; }

void RVStageView::Show(StageRV* rvStage) {
  // Set before showing, so the stage is already known when the offer can be answered.
  _target = rvStage;
  Show();
}

void RVStageView::SetGlow(bool on) {
  if (gb::UiImage* glow = Glow.Get()) glow->gameObject().SetActive(on);
}

void RVStageView::OnShow() {
  _press.NewShowing();
  _btnShowClicked = false;
  showTime = Now();
  TimeLeft = static_cast<float>(SkipTime);
  // No count is ever negative, so -1 forces the first `Update` to write the text.
  _shownCount = -1;
  SetGlow(true);
  if (Analytics* analytics = _links.Facade(engine()))
    analytics->RewardedSuggested(kReason, GameModel ? GameModel->Level : 0);
}

void RVStageView::OnHide() {
  _press.NewShowing();
  // Without a target there is no stage to hold input for, so no grace period starts.
  if (_target) hideTime = Now();
}

void RVStageView::OnButtonHelpClicked() {
  // A second press while the ad is asked for, or after the answer, changes nothing.
  if (!IsViewActive() || _press.taken()) return;
  Click();
  _btnShowClicked = true;
  // The stage hears this before the request goes out, and also when no ad turns out to be
  // available.
  if (StageRV* stage = _target.Get()) stage->OnBeginWatchingRV();
  gb::Ref<RVStageView> self(this);
  OfferRewarded(engine(), _links, _press, kReason, std::nullopt, [self] { return bool(self); },
                [self](bool shown) { self->OnRewardedResult(shown); });
  SetGlow(false);
}

void RVStageView::OnRewardedResult(bool shown) {
  // Hiding must come first: `OnHide` stamps `hideTime` with the current time, and the watched-ad
  // branch then overrides that stamp.
  Hide();
  StageRV* stage = _target.Get();
  if (shown) {
    // Play resumes at once: no second of grace after a watched ad.
    hideTime = -999;
    if (stage) stage->PlayerAgreedToHelp();
  } else if (stage) {
    stage->PlayerRefusedToHelp();
  }
  // The reference is read again because the stage's reaction to the answer may have destroyed it.
  if (StageRV* still = _target.Get()) still->OnCompleteWatchingRV();
}

void RVStageView::OnButtonIgnoreClicked() {
  if (!IsViewActive() || _press.taken()) return;
  Click();
  if (StageRV* stage = _target.Get()) stage->PlayerRefusedToHelp();
  SetGlow(false);
  Hide();
}

void RVStageView::Update() {
  if (!IsViewActive()) return;
  const float dt = engine().time().deltaTime;
  TimeLeft = std::max(0.0f, TimeLeft - dt);
  // Once help was pressed the timeout no longer refuses, though the count goes on down to 0.
  if (TimeLeft <= 0 && hideOnTimer && !_btnShowClicked) {
    Hide();
    if (StageRV* stage = _target.Get()) stage->PlayerRefusedToHelp();
    return;
  }
  if (gb::UiText* counter = TextCounter.Get()) {
    // Rounding up shows 5 for 4.2 seconds left, and 0 only when the time is over.
    const int shown = static_cast<int>(std::ceil(TimeLeft));
    if (shown != _shownCount) {
      _shownCount = shown;
      counter->text = std::to_string(shown);
    }
    // Each second the number starts large and shrinks to its own size. With 4.5 left the progress
    // is 0.5, OutQuad gives 0.75, and an initial scale of 1 becomes 1.5 - 0.5 * 0.75 = 1.125.
    const float e = std::clamp(gb::EvaluateCurve(TextPulseEasing, 1.0f - std::fmod(TimeLeft, 1.0f)), 0.0f, 1.0f);
    counter->transform().SetLocalScale(maxTextScale + (initialTextScale - maxTextScale) * e);
  }
  if (gb::UiImage* glow = Glow.Get()) {
    const double t = Now();
    const float rise = GlowRiseTime > 0 ? std::clamp(static_cast<float>((t - showTime) / GlowRiseTime), 0.0f, 1.0f) : 1.0f;
    // The sine is shifted from -1..1 to 0..1 before scaling. Two seconds into a rise time of 5,
    // `rise` is 0.4, so a sine of 0 and a maximum alpha of 1 give 0.2.
    glow->color.a = glowMaxAlpha * (std::sin(static_cast<float>(t) * GlowPulseFrequency) + 1.0f) / 2.0f * rise;
  }
}

}  // namespace gluebound
