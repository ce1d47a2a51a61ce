/*
 * Cuts a target's mesh with the plane through this object and keeps the points where triangle
 * edges cross it. Entering the trigger picks the target and its mesh through SetTarget; Update
 * then calls Collect each frame while the target exists. The plane is brought into the target's
 * local space, so the vertices need no transforming, and points go back to world space only for
 * drawing.
 */
#include "gluebound/tape/DrawIntersections.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/DebugShapes.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<DrawIntersections>("DrawIntersections");

// The skinned renderer's current pose as a mesh in the target's own space.
std::shared_ptr<gb::Mesh> BakePose(const gb::SkinnedMeshRenderer& skin, const gb::Transform& target) {
  // Pose fills all four lists, but the cut needs only vertices and triangles, so normals and uv
  // are dropped.
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec2> uv;
  std::vector<int> triangles;
  skin.Pose(vertices, normals, uv, triangles);
  for (glm::vec3& v : vertices) v = target.InverseTransformPoint(v);
  auto mesh = std::make_shared<gb::Mesh>();
  mesh->SetVertices(vertices);
  mesh->SetTriangles(triangles);
  return mesh;
}

}  // namespace

// A skinned target is baked once here, so its later animation does not change the cut until it is
// set again. A target with neither kind of mesh leaves targetMesh null, and Collect then gathers
// nothing.
void DrawIntersections::SetTarget(gb::GameObject& target) {
  targetTransform = &target;
  // A mesh baked for the last target goes with it.
  targetMesh.reset();
  if (auto* filter = target.GetComponent<gb::MeshFilter>(); filter && filter->mesh)
    targetMesh = filter->mesh;
  else if (auto* skin = target.GetComponent<gb::SkinnedMeshRenderer>())
    targetMesh = BakePose(*skin, target.transform());
}

void DrawIntersections::OnTriggerEnter(gb::Collider& other) { SetTarget(other.gameObject()); }

void DrawIntersections::Collect() {
  _pointsAlongPlane.clear();
  gb::GameObject* target = targetTransform.Get();
  if (!target || !targetMesh) return;
  const glm::mat4& toWorld = target->transform().localToWorldMatrix();
  // A normal goes into local space by the transpose of the local-to-world matrix.
  glm::vec3 normal = glm::normalize(glm::transpose(glm::mat3(toWorld)) * transform().up());
  // Flipping keeps the same plane, since the distance is computed afterwards from the flipped
  // normal.
  if (normal.y < 0) normal = -normal;
  const glm::vec3 through = target->transform().InverseTransformPoint(transform().position());
  // With normal (0, 1, 0) and a point at height 2 the distance is -2, so a corner at height 3
  // gives side 1 and one at height 1 gives -1.
  _plane = {normal, -glm::dot(normal, through)};

  const std::vector<glm::vec3>& v = targetMesh->vertices();
  const std::vector<int> triangles = targetMesh->triangles();
  auto side = [&](const glm::vec3& p) { return glm::dot(_plane.normal, p) + _plane.distance; };
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const glm::vec3 corner[3] = {v[triangles[t]], v[triangles[t + 1]], v[triangles[t + 2]]};
    const float d[3] = {side(corner[0]), side(corner[1]), side(corner[2])};
    // A corner exactly on the plane counts as above. A triangle that is not skipped therefore has
    // exactly two edges with ends on different sides, which is what keeps the points in pairs.
    const bool above[3] = {d[0] >= 0, d[1] >= 0, d[2] >= 0};
    if (above[0] == above[1] && above[1] == above[2]) continue;
    for (int e = 0; e < 3; ++e) {
      const int a = e, b = (e + 1) % 3;
      // An edge parallel to the plane never meets it; one with both ends on one side does not.
      if (above[a] == above[b] || d[a] == d[b]) continue;
      // The signed distances give the fraction along the edge: 1 and -3 yield 1 / (1 + 3), a
      // quarter of the way from a to b.
      _pointsAlongPlane.push_back(glm::mix(corner[a], corner[b], d[a] / (d[a] - d[b])));
    }
  }
}

void DrawIntersections::Update() {
  if (!targetTransform) return;
  Collect();
#ifdef GLUEBOUND_DEVELOPMENT
  gb::DebugShapes& shapes = gb::DebugShapes::Of(engine());
  const gb::Transform& target = targetTransform->transform();
  for (const glm::vec3& p : _pointsAlongPlane) shapes.AddSphere(target.TransformPoint(p), 0.1f, {1, 1, 1, 1});
#endif
}

}  // namespace gluebound
