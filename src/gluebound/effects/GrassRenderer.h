#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsLayers.h"

namespace gb {
class MaterialAsset;
class MeshInstances;
}  // namespace gb

namespace gluebound {

/// Scatters grass blades over a `Size.x` x `Size.y` rectangle centred on its object: `Density`
/// blades a square unit, at most one instanced draw call's worth (1,023), each with a random turn
/// and scale between the given bounds. The field is laid out once, when first enabled, from its
/// own random source seeded with `Seed` (the same field every load, and the game's random
/// sequence untouched); its matrices go to the GPU once and are culled as one patch.
/// Registered as "GrassRenderer".
class GrassRenderer : public gb::Component {
public:
  static constexpr int kMaxBlades = 1023;

  std::string Mesh = "Quad";  ///< the blade: a built-in shape
  gb::MaterialAsset* Material = nullptr;
  int Seed = 1;
  glm::vec2 Size{1.0f, 1.0f};
  float Density = 10;
  glm::vec3 RotationMin{0.0f}, RotationMax{0.0f};
  glm::vec3 ScaleMin{1.0f}, ScaleMax{1.0f};
  gb::LayerMask Mask = 0;  ///< not used
  /// Each blade's placement relative to the object (its position, turn and scale).
  std::vector<glm::mat4> matrices;

  /// How many blades `Size` and `Density` ask for, before the cap (0 for a bad area).
  long long RequestedBlades() const;

  void OnEnable() override;

private:
  void Scatter();
  bool _scattered = false;
  gb::MeshInstances* _instances = nullptr;
};

}  // namespace gluebound
