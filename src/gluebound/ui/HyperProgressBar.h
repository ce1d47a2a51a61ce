#pragma once

#include <glm/vec3.hpp>

#include "gluebound/framework/core/HyperView.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace gb {
class UiImage;
class UiText;
}  // namespace gb

namespace gluebound {

/// The in-game progress bar (state Game, from level index 1 on): how far the player is through
/// the level's stages, with the current and next level numbers. A rising value is tweened over
/// 0.2 s, a falling one is set at once, so the bar never runs backwards. `VerticalSprite` rides
/// on the fill's front edge. Registered as "HyperProgressBar".
class HyperProgressBar : public HyperView {
public:
  gb::Ref<gb::UiImage> ValueSprite;
  gb::Ref<gb::UiImage> VerticalSprite;
  gb::Ref<gb::UiText> CurrentLevelText;
  gb::Ref<gb::UiText> NextLevelText;

  static constexpr float kFillSeconds = 0.2f;

  void Start() override;
  void OnDestroy() override;

  void SetValue(float value);
  void SetValueNow(float value);
  void SetLevel(int level);

private:
  void OnStateChanged();

  glm::vec3 verticalStartPos{0.0f};
  gb::Tween tween;
  gb::ScopedSubscription<> _progressChanged;
  gb::ScopedSubscription<> _stateChanged;
  gb::ScopedSubscription<> _levelChanged;
};

}  // namespace gluebound
