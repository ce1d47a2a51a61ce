#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "gluebound/framework/core/HyperView.h"
#include "gluebound/ui/RewardedOffer.h"
#include "gluebound/ui/ScreenPress.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace gb {
class UiButton;
class UiImage;
class UiText;
}  // namespace gb

namespace gluebound {

class StageRV;

/// The rescue offer: shown by a rescue stage when the player reaches it, with a countdown, a
/// pulsing glow behind the help button and an ignore button. Help pauses the hazard and asks for
/// a rewarded ad ("Rv Stage"); a watched ad means the player agreed, anything else is a refusal.
/// Ignore, or the countdown's end with `hideOnTimer`, refuses. Registered as "RVStageView";
/// buttons `HelpButton`, `IgnoreButton`.
///
/// Help with no ad to show changes nothing more: the hazard stays paused and the countdown no
/// longer refuses, until the player presses ignore. While a request waits for its result both
/// buttons do nothing; the result reaches a view that still exists (it goes with its level).
class RVStageView : public HyperView {
public:
  static constexpr const char* kReason = "Rv Stage";
  /// Seconds after hiding during which the offer still holds the level's input.
  static constexpr double kProcessingSeconds = 1.0;

  /// Countdown length, seconds.
  int SkipTime = 5;
  gb::Ref<gb::UiText> TextCounter;
  gb::EaseCurve TextPulseEasing = gb::EaseCurve::OutQuad;
  gb::Ref<gb::UiImage> Glow;
  /// Radians per second.
  float GlowPulseFrequency = 5;
  /// Seconds to full strength; 0 or less: full at once.
  float GlowRiseTime = 5;
  /// The countdown's end refuses.
  bool hideOnTimer = true;
  gb::Ref<gb::UiButton> HelpButton;
  gb::Ref<gb::UiButton> IgnoreButton;

  float TimeLeft = 0;

  StageRV* targetStageRV() const { return _target.Get(); }
  bool btnShowClicked() const { return _btnShowClicked; }
  /// Visible, or hidden less than `kProcessingSeconds` ago.
  bool Processing() const;
  /// A rewarded request of this offer waits for its result.
  bool RequestPending() const { return _press.taken(); }

  /// Shows the offer for `rvStage`.
  void Show(StageRV* rvStage);
  using HyperView::Show;

  void OnButtonHelpClicked();
  void OnButtonIgnoreClicked();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnHide() override;

private:
  void OnRewardedResult(bool shown);
  double Now() const;
  void SetGlow(bool on);

  gb::Ref<StageRV> _target;
  bool _btnShowClicked = false;
  double hideTime = -999;
  double showTime = -999;
  glm::vec3 initialTextScale{1.0f};
  glm::vec3 maxTextScale{1.5f};
  float glowMaxAlpha = 1;
  int _shownCount = -1;
  RewardedLinks _links;
  ScreenPress _press;
  gb::ScopedSubscription<> _helpClicked;
  gb::ScopedSubscription<> _ignoreClicked;
};

}  // namespace gluebound
