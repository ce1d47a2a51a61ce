#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gluebound {

class Tape;

/// Runs the play of one level: turns the pointer into tapes and follows the level's stages. So far
/// only the events its listeners subscribe to. Registered as "LevelController".
class LevelController : public gb::Component {
public:
  /// A stage completed; the argument is the 0-based ordinal of the completion.
  gb::Event<int> OnStageCompleted;
  gb::Event<Tape*> OnTapeCreated;
  gb::Event<Tape*> OnTapeThrown;
  /// A held tape was released before it was ready, just before it is destroyed.
  gb::Event<Tape*> OnTapeCanceled;

  /// Tapes created in this level.
  int totalTapes() const { return _totalTapes; }
  bool hasExtraTapeReward = false;

private:
  int _totalTapes = 0;
};

}  // namespace gluebound
