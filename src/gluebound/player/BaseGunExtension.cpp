/*
 * Forwards the level controller's three tape events to the virtual handlers of the derived gun
 * part, so an override of Awake has to call this one.
 */
#include "gluebound/player/BaseGunExtension.h"

#include "gluebound/level/LevelController.h"
#include "platform/core/Engine.h"

namespace gluebound {

void BaseGunExtension::Awake() {
  LevelController* level = engine().FindObjectOfType<LevelController>();
  _levelController = level;
  // Without a level the Ref stays empty, and OnDestroy then has nothing to unsubscribe.
  if (!level) return;
  _thrownId = level->OnTapeThrown.Subscribe([this](Tape* tape) { LevelOnTapeThrown(tape); });
  _createdId = level->OnTapeCreated.Subscribe([this](Tape* tape) { LevelOnTapeCreated(tape); });
  _canceledId = level->OnTapeCanceled.Subscribe([this](Tape* tape) { LevelOnTapeCanceled(tape); });
}

void BaseGunExtension::OnDestroy() {
  if (LevelController* level = _levelController.Get()) {
    level->OnTapeThrown.Unsubscribe(_thrownId);
    level->OnTapeCreated.Unsubscribe(_createdId);
    level->OnTapeCanceled.Unsubscribe(_canceledId);
  }
}

}  // namespace gluebound
