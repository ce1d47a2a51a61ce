/*
 * Registers the level-completed screen and writes its caption before showing it; with no label
 * set, the screen still shows.
 */
#include "gluebound/ui/ScreenSuccess.h"

#include <string>

#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ScreenSuccess>("ScreenSuccess")
                            .Base<ScreenBase>()
                            .Field("levelText", &ScreenSuccess::levelText)
                            .Field("nextButton", &ScreenSuccess::nextButton);
}  // namespace

void ScreenSuccess::Show(int level) {
  if (gb::UiText* text = levelText.Get()) text->text = "Level " + std::to_string(level);
  // With no argument this picks the inherited Show, so it does not recurse.
  Show();
}

}  // namespace gluebound
