#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/HasWorldBounds.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

namespace gb {

class MaterialAsset;

/// Draws its object's `MeshFilter` mesh, one material per sub-mesh. Whether any camera sees it
/// is worked out every frame from its bounds and each camera's frustum, window or headless.
class MeshRenderer : public Component, public HasWorldBounds {
public:
  ~MeshRenderer() override;

  /// The materials as shared with other renderers (or this one's own copies once made).
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  bool castShadows = true;
  bool receiveShadows = true;

  /// This renderer's own copy of its first material, made on first use from the shared one
  /// (a plain new material when there is none); it goes with the renderer.
  Material* material();
  /// Own copies of every material, made on first use.
  const std::vector<std::shared_ptr<Material>>& materials();
  /// The material asset a file named (in files: "material": {"asset": path}); null when code
  /// set the materials. Setting one makes its material the only shared one.
  MaterialAsset* materialAsset() const { return _materialAsset; }
  void SetMaterialAsset(MaterialAsset* asset);
  Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }

  /// The mesh's bounds in world space (a point at the object without a mesh). Worked out again
  /// only when the object's world pose, its mesh filter, the filter's mesh or the mesh changed.
  Bounds bounds() const;
  Bounds worldBounds() const override { return bounds(); }
  /// Some enabled camera saw the bounds at the last visibility pass.
  bool isVisible() const { return _isVisible; }

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class RenderWorld;
  void MakeOwnCopies(std::size_t count);
  Bounds WorkOutBounds() const;
  std::vector<bool> _ownCopy;
  // The last bounds and what they were worked out from.
  struct BoundsCache {
    bool valid = false;
    std::uint32_t pose = 0, components = 0;
    const class MeshFilter* filter = nullptr;
    int meshId = 0;
    std::uint64_t meshVersion = 0;
    Bounds bounds;
  };
  mutable BoundsCache _boundsCache;
  MaterialAsset* _materialAsset = nullptr;
  bool _isVisible = false;
  class RenderWorld* _scene = nullptr;
};

}  // namespace gb
