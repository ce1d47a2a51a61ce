/*
 * Waits, frame by frame, until the controller reports the start menu and a settings panel exists,
 * then shows the panel once; `_opened` ends the work, so closing the panel later does not bring it
 * back.
 */
#include "app/dev/SettingsOpener.h"

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/ui/Settings.h"
#include "platform/core/Engine.h"

namespace gluebound {

void SettingsOpener::Update() {
  if (_opened) return;
  const GameController* controller = engine().FindObjectOfType<GameController>();
  if (!controller || !controller->gameModel || controller->gameModel->State != GameState::StartMenu) return;
  Settings* settings = engine().FindObjectOfType<Settings>();
  if (!settings) return;
  _opened = true;
  if (!settings->IsOpen()) settings->Show();
}

}  // namespace gluebound
