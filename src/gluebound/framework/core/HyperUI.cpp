#include "gluebound/framework/core/HyperUI.h"

#include "gluebound/framework/core/HyperView.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {
namespace {

const bool registered = gb::RegisterType<HyperUI>("HyperUI");

}  // namespace

void HyperUI::HideAllViews() {
  // Views under an inactive object are left as they are: they are off screen already.
  for (HyperView* view : gameObject().GetComponentsInChildren<HyperView>()) view->Hide();
}

}  // namespace gluebound
