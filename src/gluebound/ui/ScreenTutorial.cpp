/*
 * Holds what the tutorial hints have in common: the first enable fixes the hand's origin and
 * writes the text, then every update adds the subclass's offset to that origin.
 */
#include "gluebound/ui/ScreenTutorial.h"

#include "platform/core/Time.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ScreenTutorial>("ScreenTutorial")
                            .Base<ScreenBase>()
                            .Field("tutorialText", &ScreenTutorial::tutorialText)
                            .Field("target", &ScreenTutorial::target)
                            .Field("message", &ScreenTutorial::message);
}  // namespace

ScreenTutorial::~ScreenTutorial() = default;

void ScreenTutorial::OnEnable() {
  // A later enable must not read the position again: the hand has moved by then, and the origin
  // would drift.
  if (_begun) return;
  _begun = true;
  if (const gb::UiRect* hand = target.Get()) _start = hand->anchoredPosition;
  // Passed by reference, so an override can shift the origin Update uses.
  Begin(_start);
  if (gb::UiText* text = tutorialText.Get()) text->text = message;
}

void ScreenTutorial::Update() {
  gb::UiRect* hand = target.Get();
  if (!hand) return;
  hand->anchoredPosition = _start + HandAt(static_cast<float>(gb::Time::time()), gb::Time::deltaTime());
}

}  // namespace gluebound
