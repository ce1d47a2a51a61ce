#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace gluebound {

class ProtoUIManager;

/// Shows off the screen kit (`ProtoUIManager::Instance()`), for ever, `stepSeconds` a step: a
/// message, each tutorial hint in turn while the progress bar fills and the coin counter bumps,
/// the level-completed screen with confetti, then the level-failed screen. `NextLevel` and
/// `RestartLevel` are what the result screens' buttons run: the next level or the same one
/// again, from the start of the show. Without a manager in the scenes it does nothing (the
/// manager's lookup logs why). Registered as "ScreenKitDemo".
class ScreenKitDemo : public gb::Component {
public:
  float stepSeconds = 2;  ///< seconds each step of the show lasts
  int level = 1;          ///< the level the show pretends to play
  int coinsPerStep = 15;

  void NextLevel();
  void RestartLevel();

  void Start() override;

private:
  gb::Routine Show();
  void Restart();

  gb::RoutineHandle _show;
  float _coins = 0;
};

}  // namespace gluebound
