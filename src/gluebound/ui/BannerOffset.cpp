#include "gluebound/ui/BannerOffset.h"

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<BannerOffset>("BannerOffset")
                            .Field("Height", &BannerOffset::Height, 0, 10000)
                            .Field("rect", &BannerOffset::rect);

}  // namespace

glm::vec2 BannerOffset::LowerLeftOffset(const gb::Screen& screen, int height) {
  return {0.0f, (static_cast<float>(screen.height()) - screen.safeMax().y) + static_cast<float>(height)};
}

void BannerOffset::OnEnable() { ApplyOnce(engine().platform().screen()); }

void BannerOffset::ApplyOnce(const gb::Screen& screen) {
  if (_applied) return;
  _applied = true;
  if (!rect) {
    rect = gameObject().GetComponent<gb::UiRect>();
    if (!rect) {
      // Without a rectangle it filled its parent; it keeps doing so above the lifted edge.
      rect = gameObject().AddComponent<gb::UiRect>();
      rect->Stretch();
    }
  }
  // The offset is in screen pixels, the rectangle in units of the canvas it is laid out on.
  const gb::Canvas* canvas = gb::RootCanvas(rect->gameObject());
  float scale = canvas ? canvas->ScaleFor(glm::vec2(screen.size())) : 1.0f;
  rect->SetOffsetMin(LowerLeftOffset(screen, Height) / scale);
}

}  // namespace gluebound
