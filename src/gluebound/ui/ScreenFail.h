#pragma once

#include <string>

#include "gluebound/ui/ScreenBase.h"
#include "platform/core/Ref.h"

namespace gb {
class UiButton;
class UiText;
}  // namespace gb

namespace gluebound {

/// The screen kit's level-failed screen: why the level was lost and a restart button, which the
/// manager forwards to its restart event. Registered as "ScreenFail".
class ScreenFail : public ScreenBase {
public:
  gb::Ref<gb::UiText> reasonText;
  gb::Ref<gb::UiButton> restartButton;

  using ScreenBase::Show;
  /// Writes `reason`, then shows.
  void Show(const std::string& reason);
};

}  // namespace gluebound
