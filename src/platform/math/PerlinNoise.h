#pragma once

namespace gb {

/// Two-dimensional gradient noise on a unit lattice, the same at every run and on every machine.
class PerlinNoise {
public:
  /// Smooth noise in [0, 1] (0.5 on every lattice point, where whole numbers meet); repeats every
  /// 256 units along each axis. A coordinate that is not finite gives 0.5.
  static float Sample(float x, float y);
};

}  // namespace gb
