/*
 * Shows level progress as an image fill with a marker at its edge, beside two level numbers. Start
 * subscribes to the model's progress, state and level events. Progress goes through SetValue,
 * which applies a fall directly and tweens a rise, with each tween step passing through
 * SetValueNow. State changes decide whether the view is visible.
 */
#include "gluebound/ui/HyperProgressBar.h"

#include <glm/common.hpp>

#include "gluebound/flow/GameModel.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<HyperProgressBar>("HyperProgressBar")
                            .Base<HyperView>()
                            .Field("ValueSprite", &HyperProgressBar::ValueSprite)
                            .Field("VerticalSprite", &HyperProgressBar::VerticalSprite)
                            .Field("CurrentLevelText", &HyperProgressBar::CurrentLevelText)
                            .Field("NextLevelText", &HyperProgressBar::NextLevelText)
                            .Hidable();
}  // namespace

void HyperProgressBar::Start() {
  // The marker's authored position must be read before SetValueNow moves it, since its y is reused
  // for each later placement.
  if (gb::UiImage* marker = VerticalSprite.Get())
    if (const auto* rect = marker->gameObject().GetComponent<gb::UiRect>())
      verticalStartPos = glm::vec3(rect->anchoredPosition, 0.0f);
  SetValueNow(0);
  if (!GameModel) return;
  SetLevel(GameModel->Level);
  _progressChanged = GameModel->ProgressChangedEvent.SubscribeScoped([this] { SetValue(GameModel->Progress); });
  _stateChanged = GameModel->StateChangedEvent.SubscribeScoped([this] { OnStateChanged(); });
  _levelChanged = GameModel->LevelChangedEvent.SubscribeScoped([this] { SetLevel(GameModel->Level); });
  // Called once by hand, because the current state may have been entered before the subscription
  // existed.
  OnStateChanged();
}

void HyperProgressBar::OnDestroy() {
  _progressChanged.Reset();
  _stateChanged.Reset();
  _levelChanged.Reset();
}

void HyperProgressBar::OnStateChanged() {
  if (GameModel->State == GameState::Game && GameModel->Level > 0) {
    SetValueNow(0);
    if (!IsViewActive()) Show();
  } else if (IsViewActive()) {
    Hide();
  }
}

void HyperProgressBar::SetValue(float value) {
  // The old tween has to stop first, or it would go on writing its own values over the new one.
  tween.Kill();
  tween = {};
  gb::UiImage* bar = ValueSprite.Get();
  const float current = bar ? bar->fillAmount : 0.0f;
  if (value < current) {
    if (bar) bar->fillAmount = value;
    return;
  }
  tween = gb::TweenManager::Of(engine()).To(*this, current, value, kFillSeconds, [this](float v) { SetValueNow(v); });
}

void HyperProgressBar::SetValueNow(float value) {
  gb::UiImage* bar = ValueSprite.Get();
  if (bar) bar->fillAmount = value;
  gb::UiImage* marker = VerticalSprite.Get();
  if (!bar || !marker) return;
  const auto* barRect = bar->gameObject().GetComponent<gb::UiRect>();
  auto* markerRect = marker->gameObject().GetComponent<gb::UiRect>();
  if (!barRect || !markerRect) return;
  const float half = barRect->sizeDelta.x * 0.5f;
  // For a bar 200 wide, half is 100 and a value of 0.25 puts the marker at -100 + 50 = -50. The
  // clamp keeps it on the bar for values outside 0..1.
  markerRect->anchoredPosition = {glm::clamp(-half + value * 2.0f * half, -half, half), verticalStartPos.y};
}

void HyperProgressBar::SetLevel(int level) {
  if (gb::UiText* text = CurrentLevelText.Get()) text->text = std::to_string(level);
  if (gb::UiText* text = NextLevelText.Get()) text->text = std::to_string(level + 1);
}

}  // namespace gluebound
