#pragma once

#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace gb {

/// A static triangle mesh (level geometry). Queries against it take Bullet's general path.
class MeshCollider : public Collider {
public:
  MeshCollider();
  ~MeshCollider() override;

  /// Vertices in the object's local space and three indices a triangle.
  void SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices);
  const std::vector<glm::vec3>& vertices() const { return _vertices; }
  const std::vector<int>& indices() const { return _indices; }

protected:
  bool isPrimitive() const override { return false; }
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, PrimitiveShape& local) const override;

private:
  std::vector<glm::vec3> _vertices;
  std::vector<int> _indices;
  // Bullet reads the triangles from these arrays for as long as the shape lives.
  mutable std::vector<float> _scaledVertices;
  mutable std::unique_ptr<btTriangleIndexVertexArray> _triangles;
};

}  // namespace gb
