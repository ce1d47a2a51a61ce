#pragma once

#include <cstdint>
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

/// A character's pieces as the GPU skins them: every vertex in its bone's own space with the index
/// of that bone in `BoneMatrices`, all pieces in one stream. It changes only when the pieces do.
struct SkinnedRestMesh {
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec2> uv;
  std::vector<float> bones;  ///< per vertex, the index of its bone
  std::vector<unsigned> triangles;
};

/// A character: a skeleton of bone objects, each carrying a piece of mesh that follows it, all
/// under one material and drawn as one draw call. The GPU skins it: its rest mesh goes up once,
/// and each frame only one matrix per bone. A bone that is destroyed takes its piece with it.
class SkinnedMeshRenderer : public Component {
public:
  struct Part {
    Ref<GameObject> bone;
    std::shared_ptr<Mesh> mesh;
  };
  /// The most bones one character draws with (its matrices fit a uniform block on any GPU).
  static constexpr int kMaxBones = 64;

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
  /// What the rest mesh is made of (each live part's bone, mesh and mesh version): while it stays
  /// the same, so does the rest mesh.
  std::uint64_t RestKey() const;
  /// The live parts in their bones' spaces, each vertex tagged with its bone's index.
  void BuildRestMesh(SkinnedRestMesh& out) const;
  /// Each distinct live bone's local-to-world matrix, in the order of the rest mesh's indices,
  /// into `out` (room for `kMaxBones`). Returns how many; more than `kMaxBones` bones give 0.
  int BoneMatrices(glm::mat4* out) const;

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class RenderWorld;
  bool _ownCopy = false;
  MaterialAsset* _materialAsset = nullptr;
  class RenderWorld* _scene = nullptr;
};

}  // namespace gb
