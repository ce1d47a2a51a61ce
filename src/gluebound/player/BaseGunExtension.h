#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gluebound {

class LevelController;
class Tape;

/// Base of the parts of a gun that react to the level's tapes: created, dropped before it was
/// ready, thrown. Subscribes at creation to the level controller's tape events. Abstract.
class BaseGunExtension : public gb::Component {
public:
  virtual void LevelOnTapeCreated(Tape* tape) = 0;
  virtual void LevelOnTapeCanceled(Tape* tape) = 0;
  virtual void LevelOnTapeThrown(Tape* tape) = 0;

  void Awake() override;
  void OnDestroy() override;

protected:
  LevelController* levelController() const { return _levelController.Get(); }

private:
  gb::Ref<LevelController> _levelController;
  gb::SubscriptionId _thrownId = 0, _createdId = 0, _canceledId = 0;
};

}  // namespace gluebound
