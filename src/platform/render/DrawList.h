#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/render/Frustum.h"

namespace gb {

class Material;
class Mesh;
class RenderWorld;
class SkinnedMeshRenderer;
struct LifeToken;

/// One draw call of a frame.
struct DrawCall {
  enum class Kind { Mesh, Instanced, Skinned };
  Kind kind = Kind::Mesh;
  const Material* material = nullptr;
  const Mesh* mesh = nullptr;  ///< null for skinned calls
  int subMesh = 0;
  glm::mat4 model{1.0f};  ///< instanced: the object's matrix, applied after each copy's own
  const glm::mat4* instances = nullptr;
  const Color* instanceColors = nullptr;  ///< per copy, times the material's colour; null: white
  int instanceCount = 0;
  /// Instanced copies that stay as they are from frame to frame: the name of their GPU copy
  /// (`InstanceUploads`); 0 for copies that change every frame (particles), sent with each draw.
  std::uint64_t instanceKey = 0;
  const SkinnedMeshRenderer* skinned = nullptr;
  bool castShadows = true;
  bool receiveShadows = true;
  int queue = 2000;
  float distance = 0;  ///< from the eye to the centre of the call's box
  /// A dissolving material's progress, 0 whole to 1 gone, and the ball around its point that
  /// is gone by now (it grows to cover the call's box at 1).
  float dissolve = 0;
  glm::vec3 dissolveCentre{0.0f};
  float dissolveRadius = 0;
};

/// What one camera draws in a frame, worked out on the CPU alone (so it is tested without GL):
/// every renderer whose box the frustum holds, opaque calls first (by queue, then grouped by
/// material and mesh so state changes are few), then transparent calls by queue, farthest
/// first. Instanced copies travel in calls of at most `MeshInstances::kInstancesPerCall`.
/// The lists keep their memory from frame to frame, and the list keeps when each dissolving
/// material began to dissolve (see `Material`), so one list should follow a camera over frames.
class DrawList {
public:
  /// Queues above this draw blended, after every opaque one.
  static constexpr int kLastOpaqueQueue = 2500;
  /// A dissolve's bright rim, in metres, runs ahead of the hole.
  static constexpr float kDissolveRim = 0.12f;

  void Build(const RenderWorld& scene, const Frustum& frustum, const glm::vec3& eye);
  /// The opaque calls that cast shadows into the light's volume, whether the camera sees them
  /// or not (a tree behind the camera still shades the path in front of it); unsorted.
  void BuildShadowCasters(const RenderWorld& scene, const Frustum& lightVolume);
  const std::vector<DrawCall>& shadowCasters() const { return _casters; }

  const std::vector<DrawCall>& calls() const { return _calls; }
  std::size_t drawCallCount() const { return _calls.size(); }
  /// Calls before this index are opaque.
  std::size_t opaqueCount() const { return _opaqueCount; }

private:
  struct Dissolving {
    glm::vec3 centre;
    double start;
    std::shared_ptr<LifeToken> life;
  };
  void Collect(const RenderWorld& scene, const Frustum& frustum, const glm::vec3& eye, std::vector<DrawCall>& out);
  void Add(const DrawCall& call, std::vector<DrawCall>& out) const;
  void SetDissolve(DrawCall& call, const Bounds& box, double time);
  std::vector<DrawCall> _calls;
  std::vector<DrawCall> _casters;
  bool _castersOnly = false;
  std::size_t _opaqueCount = 0;
  std::unordered_map<const Material*, Dissolving> _dissolving;
};

}  // namespace gb
