#pragma once

#include "platform/core/Component.h"

namespace gluebound {

/// A floating pick-up: bobs up and down (`amplitude`, `frequency` in radians per second, the phase
/// shifted along world z by `amplitudeOffsetToZ`), spins about its own axes, optionally grows with
/// the distance to the main camera (`AutoScale`) and faces the camera (`AlwaysFaceCamera`). Shown by
/// the gun stage. Registered as "PowerUp".
class PowerUp : public gb::Component {
public:
  bool AlwaysFaceCamera = false;
  bool AutoScale = false;
  float frequency = 10;
  float amplitude = 0.3f;
  /// Degrees per second about the own up, right and forward axes; 0 or less: no turn.
  float rotationSpeed = 0;
  float rotationSpeedX = 0;
  float rotationSpeedZ = 0;
  /// Degrees of start turn about up per unit of world z, so a row of pick-ups is not in step.
  float rotationOffsetToZ = 0;
  float amplitudeOffsetToZ = 0;
  /// Camera distances mapped to the scales `MinScale`..`MaxScale` (clamped).
  float MinDistance = 1;
  float MaxDistance = 10;
  float MinScale = 1.5f;
  float MaxScale = 5;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

private:
  float _startY = 0;
  float _startZ = 0;
};

}  // namespace gluebound
