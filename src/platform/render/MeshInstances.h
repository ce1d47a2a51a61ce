#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace gb {

/// Many copies of one mesh with one material (grass, pebbles), drawn instanced: one draw call per
/// `kInstancesPerCall` copies. The copies are culled in those groups, each by the box around it.
class MeshInstances : public Component {
public:
  /// What one instanced draw call can carry (the uniform array of the instancing shaders).
  static constexpr int kInstancesPerCall = 1023;

  ~MeshInstances() override;

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  bool castShadows = false;

  /// Each copy's matrix relative to this object.
  void SetInstances(std::vector<glm::mat4> instances);
  const std::vector<glm::mat4>& instances() const { return _instances; }
  int groupCount() const;
  /// Names this set of copies on the GPU: new at every `SetInstances`, never reused, so the
  /// drawer uploads a group's matrices once and keeps them until they change.
  std::uint64_t uploadKey() const { return _uploadKey; }
  /// The group's box relative to this object (the mesh's bounds around each copy).
  const Bounds& groupBounds(int group) const { return _groupBounds[static_cast<std::size_t>(group)]; }

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class RenderWorld;
  std::vector<glm::mat4> _instances;
  std::vector<Bounds> _groupBounds;
  std::uint64_t _uploadKey = 0;
  class RenderWorld* _scene = nullptr;
};

}  // namespace gb
