/*
 * Detaches the object from its inset containers on each enable, then resets its rectangle to fill
 * the new parent.
 */
#include "gluebound/ui/IgnoreSafeAreaAndBanner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<IgnoreSafeAreaAndBanner>("IgnoreSafeAreaAndBanner");

}  // namespace

void IgnoreSafeAreaAndBanner::StretchOver(LayoutRect& rect) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 0.5f};
  rect.offsetMin = {0, 0};
  rect.offsetMax = {0, 0};
}

void IgnoreSafeAreaAndBanner::OnEnable() {
  gb::Transform& own = transform();
  gb::Transform* root = own.root();
  // Skipped for the root itself and for its direct children, so enabling again does not reparent.
  if (root != &own && own.parent() != root) own.SetParent(root, /*worldPositionStays=*/false);
  StretchOver(rect);
}

}  // namespace gluebound
