/*
 * Fills in the reason for a failure and shows the screen.
 */
#include "gluebound/ui/ScreenFail.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ScreenFail>("ScreenFail")
                            .Base<ScreenBase>()
                            .Field("reasonText", &ScreenFail::reasonText)
                            .Field("restartButton", &ScreenFail::restartButton);
}  // namespace

void ScreenFail::Show(const std::string& reason) {
  // The text is set before the screen appears, so an earlier reason is not seen; without a label
  // the screen still shows.
  if (gb::UiText* text = reasonText.Get()) text->text = reason;
  Show();
}

}  // namespace gluebound
