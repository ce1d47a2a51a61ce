#pragma once

namespace gb {
class Engine;
}  // namespace gb

namespace gluebound {

class GameController;
class GameModel;

/// What framework code (HyperCore, HyperView) and the fronts above the flow ask of the game
/// controller, which is built on top of the framework: the controller implements this interface,
/// and the engine's type lookups find it as they find any interface. Tests put a stand-in on an
/// object of their own.
class GameModelSource {
public:
  /// The active source in the engine's loaded scenes, else an inactive one (scenes being built
  /// wake their objects one by one); null when there is none.
  static GameModelSource* Find(const gb::Engine& engine);

  /// The game controller itself; null for a stand-in.
  virtual ::gluebound::GameController* Controller() = 0;
  /// The model the controller owns, or null while it has none.
  virtual ::gluebound::GameModel* GameModel() const = 0;
  /// The player's vibration setting in that model; false without a model.
  virtual bool VibrationEnabled() const = 0;

  virtual ~GameModelSource() = default;
};

}  // namespace gluebound
