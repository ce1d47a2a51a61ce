/*
 * Copies the platform screen's measurements into plain floats for layout code.
 */
#include "gluebound/ui/ScreenArea.h"

#include "platform/core/Screen.h"

namespace gluebound {

ScreenArea ScreenArea::Of(const gb::Screen& screen) {
  return {glm::vec2(screen.size()), screen.safeMin(), screen.safeMax()};
}

}  // namespace gluebound
