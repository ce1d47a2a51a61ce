#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/math/Bounds.h"

namespace gb {

/// A triangle mesh built at run time, CPU side: per-vertex positions, normals, UVs and
/// tangents, one or more triangle lists (sub-meshes, one per material), and local bounds.
/// Drawing reads `version()` to know when to upload again.
class Mesh : public Object {
public:
  const std::vector<glm::vec3>& vertices() const { return _vertices; }
  const std::vector<glm::vec3>& normals() const { return _normals; }
  const std::vector<glm::vec2>& uv() const { return _uv; }
  const std::vector<glm::vec4>& tangents() const { return _tangents; }

  /// Copies into the existing storage, so a mesh rewritten every frame keeps its memory.
  void SetVertices(const std::vector<glm::vec3>& vertices);
  void SetNormals(const std::vector<glm::vec3>& normals);
  void SetUVs(const std::vector<glm::vec2>& uv);
  void SetTangents(const std::vector<glm::vec4>& tangents);
  /// Rewrites vertices in place: change the returned list's elements (not its size), then call
  /// `MarkVerticesChanged`.
  std::vector<glm::vec3>& EditVertices() { return _vertices; }
  void MarkVerticesChanged() { ++_version; }

  int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
  /// Grows or shrinks the list of triangle lists; new ones are empty.
  void SetSubMeshCount(int count);
  /// Three indices a triangle; refused (and logged) when an index is outside the vertices.
  bool SetTriangles(const std::vector<int>& indices, int subMesh = 0);
  const std::vector<int>& GetTriangles(int subMesh = 0) const;
  /// Every sub-mesh's indices, in order.
  std::vector<int> triangles() const;

  /// Normals from the faces around each vertex, weighted by their areas.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return _bounds; }
  /// Empties everything (the storage stays for the next content).
  void Clear();
  /// Makes room for this many vertices (positions, normals, uvs, tangents) and indices of the first
  /// sub-mesh, so that a mesh made again as it grows allocates once.
  void Reserve(std::size_t vertices, std::size_t indices);

  std::uint64_t version() const { return _version; }

private:
  std::vector<glm::vec3> _vertices, _normals;
  std::vector<glm::vec2> _uv;
  std::vector<glm::vec4> _tangents;
  std::vector<std::vector<int>> _subMeshes{1};
  Bounds _bounds;
  std::uint64_t _version = 0;
};

}  // namespace gb
