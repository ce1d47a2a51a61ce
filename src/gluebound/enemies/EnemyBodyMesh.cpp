/*
 * Turns a list of simple shapes into the parts of one skinned renderer when the object wakes. Each
 * shape is scaled, rotated and shifted in its bone's space first, so a part carries only its bone
 * and a finished mesh.
 */
#include "gluebound/enemies/EnemyBodyMesh.h"

#include "platform/core/GameObject.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace gluebound {

namespace {

const bool pieceRegistered = gb::RegisterType<EnemyBodyMesh::Piece>("EnemyBodyPiece")
                                 .Field("bone", &EnemyBodyMesh::Piece::bone)
                                 .Field("shape", &EnemyBodyMesh::Piece::shape, 0, 3)
                                 .Field("center", &EnemyBodyMesh::Piece::center)
                                 .Field("rotation", &EnemyBodyMesh::Piece::rotation)
                                 .Field("size", &EnemyBodyMesh::Piece::size);
const bool registered = gb::RegisterType<EnemyBodyMesh>("EnemyBodyMesh").Field("Pieces", &EnemyBodyMesh::Pieces);

std::shared_ptr<gb::Mesh> PlacedShape(const EnemyBodyMesh::Piece& piece) {
  std::shared_ptr<gb::Mesh> mesh = gb::MakePrimitiveMesh(piece.shape);
  const glm::quat rotation = gb::EulerToQuat(piece.rotation);
  std::vector<glm::vec3> vertices = mesh->vertices();
  std::vector<glm::vec3> normals = mesh->normals();
  // Scale comes first, then rotation, then the shift, so size runs along the shape's own axes.
  // Unrotated, a vertex at (0, 1, 0) with size 0.5 and centre (0, 1, 0) lands at (0, 1.5, 0).
  for (glm::vec3& v : vertices) v = piece.center + rotation * (v * piece.size);
  // Normals take the inverse scale, so that squashed shapes still shade right (a flat side of
  // size 0 keeps a finite normal).
  const glm::vec3 inverse = 1.0f / glm::max(glm::abs(piece.size), glm::vec3(1e-4f));
  for (glm::vec3& n : normals) n = glm::normalize(rotation * (n * inverse));
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

void EnemyBodyMesh::Awake() {
  auto* renderer = gameObject().GetComponent<gb::SkinnedMeshRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<gb::SkinnedMeshRenderer>();
  // Parts are appended, so those already on the renderer stay. A piece without a bone is skipped.
  for (const Piece& piece : Pieces) {
    if (piece.bone) renderer->parts.push_back({piece.bone, PlacedShape(piece)});
  }
}

}  // namespace gluebound
