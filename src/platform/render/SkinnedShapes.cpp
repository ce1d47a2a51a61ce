#include "platform/render/SkinnedShapes.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace gb {

namespace {

const bool pieceRegistered = RegisterType<SkinnedShapes::Piece>("SkinnedShape")
                                 .Field("bone", &SkinnedShapes::Piece::bone)
                                 .Field("shape", &SkinnedShapes::Piece::shape, 0, 3)
                                 .Field("center", &SkinnedShapes::Piece::center)
                                 .Field("rotation", &SkinnedShapes::Piece::rotation)
                                 .Field("size", &SkinnedShapes::Piece::size);
const bool registered = RegisterType<SkinnedShapes>("SkinnedShapes").Field("Pieces", &SkinnedShapes::Pieces);

// The shape moved, turned and scaled into the bone's space once, so the renderer only follows bones.
std::shared_ptr<Mesh> PlacedShape(const SkinnedShapes::Piece& piece) {
  std::shared_ptr<Mesh> mesh = MakeBuiltinMesh(piece.shape);
  const glm::quat rotation = EulerToQuat(piece.rotation);
  std::vector<glm::vec3> vertices = mesh->vertices();
  std::vector<glm::vec3> normals = mesh->normals();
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

void SkinnedShapes::Awake() {
  auto* renderer = gameObject().GetComponent<SkinnedMeshRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<SkinnedMeshRenderer>();
  for (const Piece& piece : Pieces)
    if (piece.bone) renderer->parts.push_back({piece.bone, PlacedShape(piece)});
}

}  // namespace gb
