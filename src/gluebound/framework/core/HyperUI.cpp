#include "gluebound/framework/core/HyperUI.h"

#include "gluebound/framework/core/HyperView.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {
namespace {

const bool registered = gb::RegisterType<HyperUI>("HyperUI");

}  // namespace

void HyperUI::HideAllViews() {
  // Inactive ones too: a view under a hidden panel is still a view that must end up hidden.
  for (HyperView* view : gameObject().GetComponentsInChildren<HyperView>(/*includeInactive=*/true)) view->Hide();
}

}  // namespace gluebound
