/*
 * Turns a character's bone-and-mesh pieces into data a drawer can use, along two paths. For GPU
 * skinning, `BuildRestMesh` merges the live pieces in bone space, `BoneMatrices` gives the
 * matching matrices, and `RestKey` tells when the merged mesh is out of date. `Pose` instead
 * transforms the vertices on the CPU and has no bone limit. All four skip a part whose bone or
 * mesh is gone, so their results agree for the same `parts`.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TransformedBounds.h"

namespace gb {
namespace {
// `material` is a property and not a field, so that loading goes through `SetMaterialAsset`, which
// also fills `sharedMaterial`.
const bool registered = RegisterType<SkinnedMeshRenderer>("SkinnedMeshRenderer")
                            .Field("castShadows", &SkinnedMeshRenderer::castShadows)
                            .Field("receiveShadows", &SkinnedMeshRenderer::receiveShadows)
                            .Property<MaterialAsset*>(
                                "material", [](const SkinnedMeshRenderer& r) { return r.materialAsset(); },
                                [](SkinnedMeshRenderer& r, MaterialAsset* m) { r.SetMaterialAsset(m); });
}  // namespace

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
  // Covers a renderer destroyed while a world still holds it.
  if (_scene) _scene->Remove(*this);
}

void SkinnedMeshRenderer::OnEnable() { RenderWorld::Of(engine()).Add(*this); }

void SkinnedMeshRenderer::OnDisable() {
  if (_scene) _scene->Remove(*this);
}

void SkinnedMeshRenderer::SetMaterialAsset(MaterialAsset* asset) {
  // None leaves what code put there, as on a mesh renderer.
  if (!asset) return;
  _materialAsset = asset;
  sharedMaterial = asset->material();
  // The asset's material is shared again, so the next `material()` call clones it instead of
  // changing it for its other users.
  _ownCopy = false;
}

Material* SkinnedMeshRenderer::material() {
  if (!_ownCopy) {
    sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    _ownCopy = true;
  }
  return sharedMaterial.get();
}

Bounds SkinnedMeshRenderer::bounds() const {
  bool any = false;
  Bounds all;
  for (const Part& part : parts) {
    GameObject* bone = part.bone.Get();
    if (!bone || !part.mesh) continue;
    Bounds one = TransformedBounds(part.mesh->bounds(), bone->transform().localToWorldMatrix());
    // The first live box replaces `all`, so the default-constructed box does not join the union.
    if (!any) {
      all = one;
      any = true;
    } else {
      all.Encapsulate(one.min);
      all.Encapsulate(one.max);
    }
  }
  if (!any) {
    glm::vec3 p = transform().position();
    return {p, p};
  }
  return all;
}

void SkinnedMeshRenderer::Pose(std::vector<glm::vec3>& vertices, std::vector<glm::vec3>& normals,
                               std::vector<glm::vec2>& uv, std::vector<int>& triangles) const {
  vertices.clear();
  normals.clear();
  uv.clear();
  triangles.clear();
  for (const Part& part : parts) {
    GameObject* bone = part.bone.Get();
    if (!bone || !part.mesh) continue;
    const Mesh& mesh = *part.mesh;
    glm::mat4 m = bone->transform().localToWorldMatrix();
    // The inverse transpose keeps normals perpendicular to the surface when a bone is scaled
    // unevenly.
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    // Indices shift by the vertices already written: after a piece of 24 vertices, index 2 of the
    // next piece becomes 26.
    int first = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
      vertices.push_back(glm::vec3(m * glm::vec4(mesh.vertices()[i], 1.0f)));
      normals.push_back(i < mesh.normals().size() ? glm::normalize(n * mesh.normals()[i]) : glm::vec3(0, 1, 0));
      uv.push_back(i < mesh.uv().size() ? mesh.uv()[i] : glm::vec2(0.0f));
    }
    for (int index : mesh.triangles()) triangles.push_back(first + index);
  }
}

namespace {

// The distinct bones met so far, in the order they were met.
struct BoneSet {
  const GameObject* bones[SkinnedMeshRenderer::kMaxBones];
  int count = 0;
  // The index of `bone`, added when new; -1 past the limit.
  int IndexOf(const GameObject* bone) {
    for (int i = 0; i < count; ++i)
      if (bones[i] == bone) return i;
    if (count == SkinnedMeshRenderer::kMaxBones) return -1;
    bones[count] = bone;
    return count++;
  }
};

}  // namespace

// A running hash that depends on the order of the parts. If bones A, B and C hold indices 0, 1 and
// 2 and B is destroyed, C moves to index 1; B's part drops out of the hash too, so the key changes
// and the rest mesh is rebuilt with the new numbers.
std::uint64_t SkinnedMeshRenderer::RestKey() const {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (const Part& part : parts) {
    const GameObject* bone = part.bone.Get();
    if (!bone || !part.mesh) continue;
    mix(reinterpret_cast<std::uintptr_t>(bone));
    mix(reinterpret_cast<std::uintptr_t>(part.mesh.get()));
    mix(part.mesh->version());
  }
  return h;
}

void SkinnedMeshRenderer::BuildRestMesh(SkinnedRestMesh& out) const {
  out = SkinnedRestMesh{};
  BoneSet bones;
  for (const Part& part : parts) {
    const GameObject* bone = part.bone.Get();
    if (!bone || !part.mesh) continue;
    const int index = bones.IndexOf(bone);
    // Parts past the limit are left out here; `BoneMatrices` returns 0 for the same character,
    // which sends it to `Pose`.
    if (index < 0) continue;
    const Mesh& mesh = *part.mesh;
    const auto first = static_cast<unsigned>(out.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
      out.vertices.push_back(mesh.vertices()[i]);
      out.normals.push_back(i < mesh.normals().size() ? mesh.normals()[i] : glm::vec3(0, 1, 0));
      out.uv.push_back(i < mesh.uv().size() ? mesh.uv()[i] : glm::vec2(0.0f));
      out.bones.push_back(static_cast<float>(index));
    }
    for (int i : mesh.triangles()) out.triangles.push_back(first + static_cast<unsigned>(i));
  }
}

int SkinnedMeshRenderer::BoneMatrices(glm::mat4* out) const {
  BoneSet bones;
  for (const Part& part : parts) {
    const GameObject* bone = part.bone.Get();
    if (!bone || !part.mesh) continue;
    const int before = bones.count;
    const int index = bones.IndexOf(bone);
    if (index < 0) return 0;
    // The count grows just for a newly met bone, so two parts on one bone write one matrix.
    if (bones.count != before) out[index] = bone->transform().localToWorldMatrix();
  }
  return bones.count;
}

}  // namespace gb
