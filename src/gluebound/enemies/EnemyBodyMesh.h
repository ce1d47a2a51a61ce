#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/BuiltinMeshes.h"

namespace gb {
class GameObject;
}

namespace gluebound {

/// Builds the segmented low-poly body of an enemy: built-in shapes placed on the bones, joined
/// into the `SkinnedMeshRenderer` on the same object at creation. Registered as "EnemyBodyMesh".
class EnemyBodyMesh : public gb::Component {
public:
  /// One shape on one bone, placed in the bone's space. Registered as "EnemyBodyPiece".
  struct Piece {
    gb::Ref<gb::GameObject> bone;
    /// Cube 0, Sphere 1, Capsule 2, Cylinder 3 (the built-in shapes).
    gb::PrimitiveShape shape = gb::PrimitiveShape::Capsule;
    glm::vec3 center{0.0f};
    /// Euler degrees.
    glm::vec3 rotation{0.0f};
    /// Scale of the built-in shape (a capsule of scale 1 is 2 high, 1 wide).
    glm::vec3 size{1.0f};
  };

  std::vector<Piece> Pieces;

  void Awake() override;
};

}  // namespace gluebound
