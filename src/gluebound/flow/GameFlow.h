#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "gluebound/flow/GameState.h"

namespace gluebound {

/// The operations of GameModel that move the game state.
enum class FlowRequest {
  LoadLevel,
  StartMenu,
  BeginGame,
  FinishLevel,
  StartAdvertisement,
  Unlock,
  Shop,
};

/// What a move needs besides its state and request; only the end of a level tells its two
/// outcomes apart.
enum class FlowGuard {
  Always,
  Victory,
  Defeat,
};

/// One legal move of the game state.
struct FlowMove {
  GameState from;
  FlowRequest request;
  FlowGuard guard;
  GameState to;
};

/// The legal moves of the game state, all in one table. GameModel refuses (and logs) a request
/// the table has no move for; the game controller asks the same table before it starts work that
/// would end in a refused move.
class GameFlow {
public:
  GameFlow() = delete;

  static std::span<const FlowMove> Moves();

  /// The state `request` leads to from `from`, or none when the table forbids it. `victory`
  /// chooses between the guarded moves of FinishLevel and is ignored by the others.
  static std::optional<GameState> Next(GameState from, FlowRequest request, bool victory = true);
  static bool Allows(GameState from, FlowRequest request) { return Next(from, request).has_value(); }
};

std::string_view ToString(FlowRequest request);

}  // namespace gluebound
