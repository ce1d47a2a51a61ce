/*
 * Switches the hint object on each time the view is shown; a view without a hint object is
 * accepted, and OnShow then does nothing.
 */
#include "gluebound/ui/TutorialStep2View.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<TutorialStep2View>("TutorialStep2View")
                            .Base<HyperView>()
                            .Field("Tutorial", &TutorialStep2View::Tutorial)
                            .Hidable();
}  // namespace

void TutorialStep2View::OnShow() {
  if (gb::GameObject* hint = Tutorial.Get()) hint->SetActive(true);
}

}  // namespace gluebound
