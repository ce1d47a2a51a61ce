/*
 * Polls the input in Update and hides the view on a pointer release; the active check comes first,
 * so a hidden view never asks the input provider.
 */
#include "gluebound/ui/TutorialView.h"

#include "gluebound/framework/input/InputManager.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<TutorialView>("TutorialView").Base<HyperView>()
                            .Hidable();
}  // namespace

void TutorialView::Update() {
  if (IsViewActive() && InputManager::Of(engine()).Provider().GetMouseButtonUp(0)) Hide();
}

}  // namespace gluebound
