#pragma once

#include <functional>

namespace gluebound {

class GameController;
class GameModel;

/// How framework code (HyperCore, HyperView) reaches the game controller and the game model it
/// owns without depending on flow/, which is built on top of the framework.
///
/// flow/GameController.cpp installs the lookups once, in the static initialiser that registers
/// its type:
///
///     const bool linked = (GameControllerLookup::Install({
///         [] { return gb::Engine::Current().FindObjectOfType<GameController>(); },
///         [] { auto* c = gb::Engine::Current().FindObjectOfType<GameController>();
///              return c ? c->GameModel : nullptr; }}), true);
///
/// Until something is installed both lookups answer null. Tests point them at their own model
/// with `ScopedGameControllerLookup`. Main thread only.
class GameControllerLookup {
public:
  /// The live game controller, or null.
  std::function<GameController*()> controller;
  /// The model the game controller owns, or null when there is no controller (or model).
  std::function<GameModel*()> model;

  /// Replaces the installed lookups; returns the previous ones.
  static GameControllerLookup Install(GameControllerLookup lookup);
  static GameController* FindController();
  static GameModel* FindModel();
};

/// Installs lookups for a scope (tests).
class ScopedGameControllerLookup {
public:
  explicit ScopedGameControllerLookup(GameControllerLookup lookup)
      : _previous(GameControllerLookup::Install(std::move(lookup))) {}
  ~ScopedGameControllerLookup() { GameControllerLookup::Install(std::move(_previous)); }
  ScopedGameControllerLookup(const ScopedGameControllerLookup&) = delete;
  ScopedGameControllerLookup& operator=(const ScopedGameControllerLookup&) = delete;

private:
  GameControllerLookup _previous;
};

}  // namespace gluebound
