#pragma once

#include "gluebound/enemies/EnemyMaterial.h"
#include "platform/core/Component.h"
#include "platform/render/BuiltinMeshes.h"

namespace gluebound {

/// A built-in shape drawn on its object (scaled by its transform): the enemy's accessories and its
/// anger icon. Registered as "EnemyPropMesh".
class EnemyPropMesh : public gb::Component {
public:
  /// Cube 0, Sphere 1, Capsule 2, Cylinder 3.
  gb::BuiltinShape Shape = gb::BuiltinShape::Cube;
  EnemyMaterial Material;

  void Awake() override;
};

}  // namespace gluebound
