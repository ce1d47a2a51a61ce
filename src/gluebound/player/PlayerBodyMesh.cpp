/*
 * Builds a character's body once, at creation: each piece that has a bone gets a primitive mesh
 * baked into that bone's space, and a skinned renderer receives the pairs under one material.
 * Pieces and color are read only in Awake, so later changes to them do not reach the renderer.
 */
#include "gluebound/player/PlayerBodyMesh.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace gluebound {

namespace {

const bool pieceRegistered = gb::RegisterType<PlayerBodyMesh::Piece>("PlayerBodyPiece")
                                 .Field("bone", &PlayerBodyMesh::Piece::bone)
                                 .Field("shape", &PlayerBodyMesh::Piece::shape, 0, 3)
                                 .Field("center", &PlayerBodyMesh::Piece::center)
                                 .Field("rotation", &PlayerBodyMesh::Piece::rotation)
                                 .Field("size", &PlayerBodyMesh::Piece::size);
const bool registered = gb::RegisterType<PlayerBodyMesh>("PlayerBodyMesh")
                            .Field("Pieces", &PlayerBodyMesh::Pieces)
                            .Field("color", &PlayerBodyMesh::color);

// The shape moved, turned and scaled into the bone's space once, so the renderer only follows bones.
std::shared_ptr<gb::Mesh> PlacedShape(const PlayerBodyMesh::Piece& piece) {
  std::shared_ptr<gb::Mesh> mesh = gb::MakePrimitiveMesh(piece.shape);
  const glm::quat turn = gb::EulerToQuat(piece.rotation);
  std::vector<glm::vec3> vertices = mesh->vertices();
  std::vector<glm::vec3> normals = mesh->normals();
  // Scale first, then turn, then move: with size (1, 2, 1), no turn and center (0, 0.5, 0), the
  // vertex (0, 1, 0) lands at (0, 2.5, 0).
  for (glm::vec3& v : vertices) v = piece.center + turn * (v * piece.size);
  // Normals scale inversely, or squashed shapes shade as if they were round.
  const glm::vec3 inverse = 1.0f / glm::max(glm::abs(piece.size), glm::vec3(1e-4f));
  // For size (1, 2, 1) the normal (1, 1, 0) becomes (1, 0.5, 0) before normalizing. The 1e-4 floor
  // keeps a zero size from dividing by zero.
  for (glm::vec3& n : normals) n = glm::normalize(turn * (n * inverse));
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

void PlayerBodyMesh::Awake() {
  auto* renderer = gameObject().GetComponent<gb::SkinnedMeshRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<gb::SkinnedMeshRenderer>();
  auto material = std::make_shared<gb::Material>("Lit");
  material->SetColor(color);
  material->EnableKeyword("FOG_ENABLED");
  renderer->sharedMaterial = std::move(material);
  // Parts are appended, so those already on an existing renderer stay; a piece without a bone is
  // skipped.
  for (const Piece& piece : Pieces)
    if (piece.bone) renderer->parts.push_back({piece.bone, PlacedShape(piece)});
}

}  // namespace gluebound
