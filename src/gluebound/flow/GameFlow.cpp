#include "gluebound/flow/GameFlow.h"

#include <algorithm>
#include <array>

namespace gluebound {

namespace {

using enum GameState;
using R = FlowRequest;
using G = FlowGuard;

// A level load may interrupt anything but another load: the debug console loads levels from the
// start menu, the shop and during play. Everything else follows one level's cycle:
// Loading -> StartMenu -> Game -> LevelCompleted (-> ItemUnlocked) or LevelFailed -> Loading, with
// the shop opened from and closed back to the start menu. Advertisement is reserved (nothing asks
// for it); it may be entered wherever the game is on screen and is left by the next load.
constexpr std::array kMoves = {
    FlowMove{Unknown, R::LoadLevel, G::Always, Loading},
    FlowMove{StartMenu, R::LoadLevel, G::Always, Loading},
    FlowMove{Game, R::LoadLevel, G::Always, Loading},
    FlowMove{LevelCompleted, R::LoadLevel, G::Always, Loading},
    FlowMove{LevelFailed, R::LoadLevel, G::Always, Loading},
    FlowMove{Advertisement, R::LoadLevel, G::Always, Loading},
    FlowMove{ItemUnlocked, R::LoadLevel, G::Always, Loading},
    FlowMove{Shop, R::LoadLevel, G::Always, Loading},

    FlowMove{Loading, R::StartMenu, G::Always, StartMenu},
    FlowMove{Shop, R::StartMenu, G::Always, StartMenu},

    FlowMove{StartMenu, R::BeginGame, G::Always, Game},

    FlowMove{Game, R::FinishLevel, G::Victory, LevelCompleted},
    FlowMove{Game, R::FinishLevel, G::Defeat, LevelFailed},

    FlowMove{LevelCompleted, R::Unlock, G::Always, ItemUnlocked},

    FlowMove{StartMenu, R::Shop, G::Always, Shop},

    FlowMove{StartMenu, R::StartAdvertisement, G::Always, Advertisement},
    FlowMove{Game, R::StartAdvertisement, G::Always, Advertisement},
    FlowMove{LevelCompleted, R::StartAdvertisement, G::Always, Advertisement},
    FlowMove{LevelFailed, R::StartAdvertisement, G::Always, Advertisement},
    FlowMove{ItemUnlocked, R::StartAdvertisement, G::Always, Advertisement},
    FlowMove{Shop, R::StartAdvertisement, G::Always, Advertisement},
};

bool Passes(FlowGuard guard, bool victory) {
  switch (guard) {
    case G::Always:
      return true;
    case G::Victory:
      return victory;
    case G::Defeat:
      return !victory;
  }
  return false;
}

}  // namespace

std::span<const FlowMove> GameFlow::Moves() {
  return kMoves;
}

std::optional<GameState> GameFlow::Next(GameState from, FlowRequest request, bool victory) {
  auto it = std::find_if(kMoves.begin(), kMoves.end(), [&](const FlowMove& m) {
    return m.from == from && m.request == request && Passes(m.guard, victory);
  });
  if (it == kMoves.end()) return std::nullopt;
  return it->to;
}

std::string_view ToString(FlowRequest request) {
  switch (request) {
    case R::LoadLevel:
      return "LoadLevel";
    case R::StartMenu:
      return "StartMenu";
    case R::BeginGame:
      return "BeginGame";
    case R::FinishLevel:
      return "FinishLevel";
    case R::StartAdvertisement:
      return "StartAdvertisement";
    case R::Unlock:
      return "Unlock";
    case R::Shop:
      return "Shop";
  }
  return "?";
}

}  // namespace gluebound
