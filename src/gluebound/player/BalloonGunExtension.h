#pragma once

#include <string>

#include <glm/glm.hpp>

#include "gluebound/player/BaseGunExtension.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gb {
class Camera;
class GameObject;
}  // namespace gb

namespace gluebound {

class Inflatable;

/// The balloon gun: every `DelayBetweenSpawns` a balloon grows on the gun at `BalloonContainer`,
/// then is launched forward, tilted left or right at random, and floats. Its tape handlers do
/// nothing. A gun swapped mid-inflate takes the growing balloon along (it is the gun's child), and
/// with it its tweens and this routine. Registered as "BalloonGunExtension".
class BalloonGunExtension : public BaseGunExtension {
public:
  /// Template of the balloon (with an `Inflatable` on its root).
  std::string Balloon;
  gb::Ref<gb::GameObject> BalloonContainer;
  float DelayBetweenSpawns = 2;

  /// The balloon growing on the gun now, if any.
  Inflatable* inflating() const { return _inflating.Get(); }
  /// Horizontal, along the camera's view, tilted left or right by a random 0.1 to 0.25.
  static glm::vec3 ThrowDirection(const glm::vec3& cameraForward);

  void LevelOnTapeCreated(Tape*) override {}
  void LevelOnTapeCanceled(Tape*) override {}
  void LevelOnTapeThrown(Tape*) override {}

  void Awake() override;
  void Start() override;

private:
  gb::Routine Produce();

  gb::Ref<gb::Camera> _cam;
  gb::Ref<Inflatable> _inflating;
};

}  // namespace gluebound
