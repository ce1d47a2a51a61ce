/*
 * Drives a progress bar to a new value, either directly or through a tween, and writes the level
 * label. `_lastValue` links the calls: each one leaves its target there as the start of the next
 * glide.
 */
#include "gluebound/ui/LevelProgress.h"

#include <algorithm>
#include <string>

#include "gluebound/ui/ProgressbarBase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<LevelProgress>("LevelProgress")
                            .Field("progressbar", &LevelProgress::progressbar)
                            .Field("levelText", &LevelProgress::levelText);
}  // namespace

void LevelProgress::SetProgress01(float value, bool instant) {
  _glide.Kill();
  ProgressbarBase* bar = progressbar.Get();
  if (instant) {
    if (bar) bar->SetValue(std::clamp(value, 0.0f, 1.0f));
  } else if (bar) {
    // The tween step looks the bar up through a reference each time, so a bar that has gone is
    // skipped.
    gb::Ref<ProgressbarBase> target = bar;
    // The tweening library's default ease.
    _glide = gb::TweenManager::Of(engine())
                 .To(gameObject(), _lastValue, value, kGlideSeconds,
                     [target](float v) {
                       if (ProgressbarBase* b = target.Get()) b->SetValue(std::clamp(v, 0.0f, 1.0f));
                     })
                 .SetLink(bar->gameObject());
  }
  // This is the requested value, unclamped, not the one on display: after a glide to 0.5 is cut
  // short, the next still starts from 0.5.
  _lastValue = value;
}

void LevelProgress::SetLevel(int value) {
  if (gb::UiText* text = levelText.Get()) text->text = "Level " + std::to_string(value);
}

}  // namespace gluebound
