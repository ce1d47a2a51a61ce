#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace gluebound {

class GameController;

/// The start menu's full-screen touch panel: a press anywhere on it begins the game. It does not
/// look at the state; it lives in the start view, which takes presses only while it is shown.
/// It needs a raycast-target image on its object to catch the pointer. Registered as
/// "StartScreenPanel".
class StartScreenPanel : public gb::Component, public gb::PointerHandler {
public:
  gb::Ref<GameController> gameController;

  void Start() override;
  void OnPointerDown(const gb::PointerEvent& event) override;
};

}  // namespace gluebound
