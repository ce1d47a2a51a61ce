#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/BuiltinMeshes.h"

namespace gb {

class GameObject;

/// A segmented low-poly character as a template writes it: built-in shapes placed on the bones,
/// handed at creation to the `SkinnedMeshRenderer` on the same object (added when missing), so
/// each part follows its bone and the character draws in one call. Registered as "SkinnedShapes".
class SkinnedShapes : public Component {
public:
  /// One shape on one bone, placed in the bone's space. Registered as "SkinnedShape".
  struct Piece {
    Ref<GameObject> bone;
    /// Cube 0, Sphere 1, Capsule 2, Cylinder 3 (the built-in shapes).
    BuiltinShape shape = BuiltinShape::Capsule;
    glm::vec3 center{0.0f};
    /// Euler degrees.
    glm::vec3 rotation{0.0f};
    /// Scale of the built-in shape (a capsule of scale 1 is 2 high, 1 wide).
    glm::vec3 size{1.0f};
  };

  std::vector<Piece> Pieces;

  void Awake() override;
};

}  // namespace gb
