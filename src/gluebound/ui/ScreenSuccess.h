#pragma once

#include "gluebound/ui/ScreenBase.h"
#include "platform/core/Ref.h"

namespace gb {
class UiButton;
class UiText;
}  // namespace gb

namespace gluebound {

/// The screen kit's level-completed screen: "Level n" and a next button, which the manager
/// forwards to its next-level event. Registered as "ScreenSuccess".
class ScreenSuccess : public ScreenBase {
public:
  gb::Ref<gb::UiText> levelText;
  gb::Ref<gb::UiButton> nextButton;

  using ScreenBase::Show;
  /// "Level {level}", then shows.
  void Show(int level);
};

}  // namespace gluebound
