/*
 * Works out the offset from the platform's screen on the first enable and stores it in rect; later
 * enables change nothing, even if the screen has changed.
 */
#include "gluebound/ui/BannerOffset.h"

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<BannerOffset>("BannerOffset")
                            .Field("Height", &BannerOffset::Height, 0, 10000)
                            .Field("rect", &BannerOffset::rect);

}  // namespace

// With a screen 1920 high, a safe top at 1820 and a height of 50, y is 150.
glm::vec2 BannerOffset::LowerLeftOffset(const ScreenArea& screen, int height) {
  return {0.0f, (screen.size.y - screen.safeMax.y) + static_cast<float>(height)};
}

void BannerOffset::OnEnable() { ApplyOnce(ScreenArea::Of(engine().platform().screen())); }

void BannerOffset::ApplyOnce(const ScreenArea& screen) {
  if (_applied) return;
  _applied = true;
  rect.offsetMin = LowerLeftOffset(screen, Height);
}

}  // namespace gluebound
