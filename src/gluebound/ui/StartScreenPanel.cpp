/*
 * Starts the game on a pointer press by passing it to the GameController. The controller is looked
 * up in Start and again on a press if that found none; with still no controller the press does
 * nothing.
 */
#include "gluebound/ui/StartScreenPanel.h"

#include "gluebound/flow/GameController.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<StartScreenPanel>("StartScreenPanel");
}  // namespace

void StartScreenPanel::Start() { gameController = engine().FindObjectOfType<GameController>(); }

void StartScreenPanel::OnPointerDown(const gb::PointerEvent&) {
  if (!gameController) gameController = engine().FindObjectOfType<GameController>();
  if (GameController* controller = gameController.Get()) controller->BeginGame();
}

}  // namespace gluebound
