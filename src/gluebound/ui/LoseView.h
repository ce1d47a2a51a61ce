#pragma once

#include "gluebound/framework/core/HyperView.h"
#include "gluebound/ui/RewardedOffer.h"
#include "gluebound/ui/ScreenPress.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class UiButton;
class UiText;
}  // namespace gb

namespace gluebound {

/// The lose screen (state LevelFailed): skip the level after a rewarded ad ("Revive") or retry
/// it. Registered as "LoseView"; its buttons are `ReviveButton` and `NoButton`.
///
/// One press per showing (see ScreenPress); a revive whose video was closed early leaves the
/// screen up and ready for another press.
class LoseView : public HyperView {
public:
  gb::Ref<gb::UiText> LevelText;
  gb::Ref<gb::UiButton> ReviveButton;
  gb::Ref<gb::UiButton> NoButton;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnHide() override;

  void onRevive_Clicked();
  void onBtnNo_Clicked();

private:
  void OnStateChanged();
  void OnReviveShown(bool shown);

  RewardedLinks _links;
  ScreenPress _press;
  gb::ScopedSubscription<> _stateChanged;
  gb::ScopedSubscription<> _reviveClicked;
  gb::ScopedSubscription<> _noClicked;
};

}  // namespace gluebound
