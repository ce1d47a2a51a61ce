#include "gluebound/ui/ScreenArea.h"

namespace gluebound {

namespace {

ScreenArea& Storage() {
  static ScreenArea area;
  return area;
}

}  // namespace

const ScreenArea& ScreenArea::Current() { return Storage(); }

void ScreenArea::SetCurrent(const ScreenArea& area) { Storage() = area; }

}  // namespace gluebound
