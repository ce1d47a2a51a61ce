#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace gb {

class MaterialAsset;

/// A character: a skeleton of bone objects, each carrying a piece of mesh that follows it, all
/// under one material and drawn as one draw call (the pieces are joined in one vertex stream at
/// their bones' poses every frame). A bone that is destroyed takes its piece with it.
class SkinnedMeshRenderer : public Component {
public:
  struct Part {
    Ref<GameObject> bone;
    std::shared_ptr<Mesh> mesh;
  };

  ~SkinnedMeshRenderer() override;

  std::vector<Part> parts;
  std::shared_ptr<Material> sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;

  /// This renderer's own copy of its material, made on first use (one character greys or flashes alone).
  Material* material();
  /// The material a file named (shared until `material()` copies it), or null.
  MaterialAsset* materialAsset() const { return _materialAsset; }
  void SetMaterialAsset(MaterialAsset* asset);
  /// The box around every live part at its bone's pose.
  Bounds bounds() const;
  /// Vertices and normals of every part at its bone's pose, in world space, into `vertices`,
  /// `normals` and `triangles` (reused storage).
  void Pose(std::vector<glm::vec3>& vertices, std::vector<glm::vec3>& normals, std::vector<glm::vec2>& uv,
            std::vector<int>& triangles) const;

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class RenderWorld;
  bool _ownCopy = false;
  MaterialAsset* _materialAsset = nullptr;
  class RenderWorld* _scene = nullptr;
};

}  // namespace gb
