#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace gb {
class UiText;
}

namespace gluebound {

class ProgressbarBase;

/// The screen kit's level progress: a bar and "Level n". A change of progress glides over 0.4 s
/// unless asked to jump; the glide dies with this object or the bar's, without finishing.
/// Registered as "LevelProgress".
class LevelProgress : public gb::Component {
public:
  static constexpr float kGlideSeconds = 0.4f;

  gb::Ref<ProgressbarBase> progressbar;
  gb::Ref<gb::UiText> levelText;

  /// Shows `value` (clamped to 0..1 on the bar) at once, or glides there from the last value.
  /// A glide still running gives way to the new one.
  void SetProgress01(float value, bool instant);
  /// "Level {value}".
  void SetLevel(int value);

  float lastValue() const { return _lastValue; }

private:
  float _lastValue = 0;
  gb::Tween _glide;
};

}  // namespace gluebound
