#include "gluebound/framework/core/GameControllerLookup.h"

namespace gluebound {
namespace {

// A function-local static: GameController.cpp installs from its own static initialiser, which
// may run before any static of this file.
GameControllerLookup& Installed() {
  static GameControllerLookup lookup;
  return lookup;
}

}  // namespace

GameControllerLookup GameControllerLookup::Install(GameControllerLookup lookup) {
  GameControllerLookup previous = std::move(Installed());
  Installed() = std::move(lookup);
  return previous;
}

GameController* GameControllerLookup::FindController() {
  const auto& find = Installed().controller;
  return find ? find() : nullptr;
}

GameModel* GameControllerLookup::FindModel() {
  const auto& find = Installed().model;
  return find ? find() : nullptr;
}

}  // namespace gluebound
