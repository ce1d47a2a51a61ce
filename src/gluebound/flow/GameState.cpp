/*
 * Turns a game state into its name, which GameModel puts into the warning for a refused move.
 */
#include "gluebound/flow/GameState.h"

namespace gluebound {

std::string_view ToString(GameState state) {
  switch (state) {
    case GameState::Unknown:
      return "Unknown";
    case GameState::Loading:
      return "Loading";
    case GameState::StartMenu:
      return "StartMenu";
    case GameState::Game:
      return "Game";
    case GameState::LevelCompleted:
      return "LevelCompleted";
    case GameState::LevelFailed:
      return "LevelFailed";
    case GameState::Advertisement:
      return "Advertisement";
    case GameState::ItemUnlocked:
      return "ItemUnlocked";
    case GameState::Shop:
      return "Shop";
  }
  // Reached only by a number outside the enum, which thus reads the same as Unknown.
  return "Unknown";
}

}  // namespace gluebound
