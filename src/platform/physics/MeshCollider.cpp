/*
 * Keeps a triangle mesh in unscaled local space and turns it into a Bullet mesh shape on demand.
 * SetTriangles replaces the data and marks the shape dirty; a later BuildShape makes the scaled
 * copy that the new shape reads.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
const bool registered = RegisterType<MeshCollider>("MeshCollider").Base<Collider>();
}  // namespace

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices) {
  // Drops an incomplete last triangle: 8 indices become 8 / 3 * 3 = 6.
  indices.resize(indices.size() / 3 * 3);
  for (int index : indices)
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
      Log::Error("MeshCollider '" + name() + "': a triangle index is outside the vertex list; mesh ignored");
      vertices.clear();
      indices.clear();
      break;
    }
  _vertices = std::move(vertices);
  _indices = std::move(indices);
  MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale, PrimitiveShape& local) const {
  local.kind = PrimitiveShape::Kind::Box;  // unused: meshes never take the closed-form path
  // A rejected mesh ends here too: the collider still gets a shape, but one that touches nothing.
  if (_indices.empty()) {
    _triangles.reset();
    return std::make_unique<btEmptyShape>();
  }
  // Each build scales the untouched `_vertices` again, so successive scales do not pile up.
  _scaledVertices.clear();
  for (const glm::vec3& v : _vertices) {
    glm::vec3 s = v * scale;
    _scaledVertices.insert(_scaledVertices.end(), {s.x, s.y, s.z});
  }
  _triangles = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(_indices.size() / 3), const_cast<int*>(_indices.data()), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(_vertices.size()), _scaledVertices.data(), static_cast<int>(3 * sizeof(float)));
  return std::make_unique<btBvhTriangleMeshShape>(_triangles.get(), true);
}

}  // namespace gb
