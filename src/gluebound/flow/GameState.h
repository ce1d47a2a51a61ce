#pragma once

#include <cstdint>
#include <string_view>

namespace gluebound {

/// The game-state machine of GameModel; the numbers are part of the model's interface.
enum class GameState : std::int32_t {
  Unknown = 0,         ///< after Reset, before the first level load
  Loading = 1,         ///< a level scene is being loaded
  StartMenu = 2,       ///< level loaded, waiting for the first tap on the start screen
  Game = 3,            ///< level in play
  LevelCompleted = 4,  ///< level won, the victory screen shows
  LevelFailed = 5,     ///< level lost, the lose screen shows
  Advertisement = 6,   ///< reserved; only StartAdvertisement sets it
  ItemUnlocked = 7,    ///< the unlock screen after a victory shows
  Shop = 8,            ///< the shop screen is open over the start menu
};

/// The state's name as written in the code ("LevelCompleted").
std::string_view ToString(GameState state);

}  // namespace gluebound
