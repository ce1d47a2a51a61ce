#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/BuiltinMeshes.h"

namespace gb {
class GameObject;
}

namespace gluebound {

/// The player's segmented low-poly body: built-in shapes placed on the bones, handed at creation
/// to the `SkinnedMeshRenderer` on the same object (added when missing), under one lit material
/// of `color`. Registered as "PlayerBodyMesh".
class PlayerBodyMesh : public gb::Component {
public:
  /// One shape on one bone, in the bone's space. Registered as "PlayerBodyPiece".
  struct Piece {
    gb::Ref<gb::GameObject> bone;
    /// Cube 0, Sphere 1, Capsule 2, Cylinder 3.
    gb::PrimitiveShape shape = gb::PrimitiveShape::Capsule;
    glm::vec3 center{0.0f};
    /// Euler degrees.
    glm::vec3 rotation{0.0f};
    /// Scale of the shape (a capsule of scale 1 is 2 high and 1 across).
    glm::vec3 size{1.0f};
  };

  std::vector<Piece> Pieces;
  gb::Color color{1.0f, 0.72f, 0.2f, 1.0f};

  void Awake() override;
};

}  // namespace gluebound
