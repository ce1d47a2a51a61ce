#pragma once

namespace gb {

/// A service of one engine's object world (physics, render world, tweens, animation), made on
/// first use and kept in the engine's service slot.
class EngineService {
public:
  /// When the engine goes down. Services that objects hold on to (the physics world: colliders
  /// leave it in their destructors) go after the objects; services that hold handles into objects
  /// (tweens, animators) go before them.
  enum class Teardown { AfterObjects, BeforeObjects };

  virtual ~EngineService() = default;
  virtual Teardown teardown() const { return Teardown::AfterObjects; }
};

}  // namespace gb
