/*
 * On each enable, moves its object directly under the root canvas, if there is one above it, and
 * stretches its rectangle, adding that rectangle when the object has none.
 */
#include "gluebound/ui/IgnoreSafeAreaAndBanner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<IgnoreSafeAreaAndBanner>("IgnoreSafeAreaAndBanner");

}  // namespace

void IgnoreSafeAreaAndBanner::StretchOver(gb::UiRect& rect) {
  rect.Stretch();
  rect.pivot = {0.5f, 0.5f};
  rect.ignoreSafeArea = true;
}

void IgnoreSafeAreaAndBanner::OnEnable() {
  // Outside every canvas there are no insets to escape; it only stretches.
  if (gb::Canvas* canvas = gb::RootCanvas(gameObject()); canvas && &canvas->gameObject() != &gameObject()) {
    gb::Transform& root = canvas->transform();
    // An object already under the root is not moved again on later enables. World position need
    // not be kept, since StretchOver resets the layout afterwards.
    if (transform().parent() != &root) transform().SetParent(&root, /*worldPositionStays=*/false);
  }
  gb::UiRect* rect = gameObject().GetComponent<gb::UiRect>();
  if (!rect) rect = gameObject().AddComponent<gb::UiRect>();
  StretchOver(*rect);
}

}  // namespace gluebound
