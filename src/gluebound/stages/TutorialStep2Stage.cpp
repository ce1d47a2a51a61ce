/*
 * Shows the second tutorial hint as the stage begins and hides it when an enemy is bound, looking
 * the view up anew each time.
 */
#include "gluebound/stages/TutorialStep2Stage.h"

#include "gluebound/ui/TutorialStep2View.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<TutorialStep2Stage>("TutorialStep2Stage").Base<Stage>();

TutorialStep2View* FindView(gb::Engine& engine) {
  // Inactive objects are searched too, so a view that is switched off can still be found and
  // shown.
  return engine.FindObjectOfType<TutorialStep2View>(/*includeInactive=*/true);
}
}  // namespace

void TutorialStep2Stage::OnBeginTrigger() {
  Begin();
  if (TutorialStep2View* view = FindView(engine())) view->Show();
}

void TutorialStep2Stage::OnEnemyBound(Enemy* enemy) {
  Stage::OnEnemyBound(enemy);
  if (TutorialStep2View* view = FindView(engine())) view->Hide();
}

}  // namespace gluebound
