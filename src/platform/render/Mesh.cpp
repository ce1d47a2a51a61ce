/*
 * Holds mesh data and raises `_version` with each change of content, which is how a drawer notices
 * stale uploads. Vertices go in before triangles, because indices are checked against them.
 * Normals and bounds don't follow the vertices by themselves: recalculate them after a change,
 * since culling in `DrawList` relies on the bounds.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace gb {
namespace {
// Shrinking a vector keeps its capacity, so refilling with no more elements than it once held
// allocates nothing.
template <typename T>
void CopyInto(std::vector<T>& to, const std::vector<T>& from) {
  to.resize(from.size());
  std::copy(from.begin(), from.end(), to.begin());
}
}  // namespace

void Mesh::SetVertices(const std::vector<glm::vec3>& vertices) {
  CopyInto(_vertices, vertices);
  ++_version;
}

void Mesh::SetNormals(const std::vector<glm::vec3>& normals) {
  CopyInto(_normals, normals);
  ++_version;
}

void Mesh::SetUVs(const std::vector<glm::vec2>& uv) {
  CopyInto(_uv, uv);
  ++_version;
}

void Mesh::SetTangents(const std::vector<glm::vec4>& tangents) {
  CopyInto(_tangents, tangents);
  ++_version;
}

void Mesh::SetSubMeshCount(int count) {
  // At least one sub-mesh always remains, even for a count of 0 or less; `Reserve` and the default
  // sub-mesh 0 depend on it.
  _subMeshes.resize(static_cast<std::size_t>(std::max(1, count)));
  ++_version;
}

// All checks come before the copy, so a refused list leaves the old triangles and the version
// untouched. An empty list passes and empties the sub-mesh.
bool Mesh::SetTriangles(const std::vector<int>& indices, int subMesh) {
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error("Mesh.SetTriangles: sub-mesh " + std::to_string(subMesh) + " of " + std::to_string(subMeshCount()));
    return false;
  }
  if (indices.size() % 3 != 0) {
    Log::Error("Mesh.SetTriangles: " + std::to_string(indices.size()) + " indices are not whole triangles");
    return false;
  }
  for (int index : indices)
    if (index < 0 || static_cast<std::size_t>(index) >= _vertices.size()) {
      Log::Error("Mesh.SetTriangles: index " + std::to_string(index) + " is outside the " +
                 std::to_string(_vertices.size()) + " vertices");
      return false;
    }
  CopyInto(_subMeshes[static_cast<std::size_t>(subMesh)], indices);
  ++_version;
  return true;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
  // Static, so the reference returned for a bad index stays valid.
  static const std::vector<int> kNone;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
  return _subMeshes[static_cast<std::size_t>(subMesh)];
}

std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  for (const auto& list : _subMeshes) all.insert(all.end(), list.begin(), list.end());
  return all;
}

void Mesh::RecalculateNormals() {
  _normals.assign(_vertices.size(), glm::vec3(0.0f));
  for (const auto& list : _subMeshes)
    for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
      auto a = static_cast<std::size_t>(list[t]), b = static_cast<std::size_t>(list[t + 1]),
           c = static_cast<std::size_t>(list[t + 2]);
      // Left-handed, clockwise front faces: the cross product's length is twice the area.
      glm::vec3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
      // Summing unnormalised products lets larger faces weigh more. For (0,0,0), (0,2,0), (1,0,0)
      // the product is (0,0,-2): length 2 for an area of 1, facing -z.
      _normals[a] += n;
      _normals[b] += n;
      _normals[c] += n;
    }
  for (glm::vec3& n : _normals) {
    float length = glm::length(n);
    // A vertex without faces, or whose faces cancel out, gets straight up instead of a division by
    // zero.
    n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  ++_version;
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = {};
    ++_version;
    return;
  }
  // Starting from a real vertex keeps the origin out: x values 5 and 7 give a box from 5 to 7.
  _bounds.min = _bounds.max = _vertices.front();
  for (const glm::vec3& v : _vertices) _bounds.Encapsulate(v);
  ++_version;
}

// Changes capacity only, so the version stays as it is.
void Mesh::Reserve(std::size_t vertices, std::size_t indices) {
  _vertices.reserve(vertices);
  _normals.reserve(vertices);
  _uv.reserve(vertices);
  _tangents.reserve(vertices);
  _subMeshes.front().reserve(indices);
}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _uv.clear();
  _tangents.clear();
  _subMeshes.assign(1, {});
  _bounds = {};
  ++_version;
}

}  // namespace gb
