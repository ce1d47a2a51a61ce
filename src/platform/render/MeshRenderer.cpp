#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderWorld.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
const bool registered = RegisterType<MeshRenderer>("MeshRenderer")
                            .Field("castShadows", &MeshRenderer::castShadows)
                            .Field("receiveShadows", &MeshRenderer::receiveShadows)
                            .Property<MaterialAsset*>("material", [](const MeshRenderer& r) { return r.materialAsset(); },
                                                      [](MeshRenderer& r, MaterialAsset* m) { r.SetMaterialAsset(m); });
}  // namespace

MeshRenderer::~MeshRenderer() {
  if (_scene) _scene->Remove(*this);
}

void MeshRenderer::OnEnable() { RenderWorld::Of(engine()).Add(*this); }

void MeshRenderer::OnDisable() {
  if (_scene) _scene->Remove(*this);
}

void MeshRenderer::MakeOwnCopies(std::size_t count) {
  if (sharedMaterials.size() < count) sharedMaterials.resize(count);
  _ownCopy.resize(sharedMaterials.size(), false);
  for (std::size_t i = 0; i < count; ++i) {
    if (_ownCopy[i]) continue;
    sharedMaterials[i] = sharedMaterials[i] ? sharedMaterials[i]->Clone() : std::make_shared<Material>();
    _ownCopy[i] = true;
  }
}

Material* MeshRenderer::material() {
  MakeOwnCopies(1);
  return sharedMaterials.front().get();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
  MakeOwnCopies(sharedMaterials.size());
  return sharedMaterials;
}

void MeshRenderer::SetMaterialAsset(MaterialAsset* asset) {
  // None leaves what code put there: copies of an object made in code keep their materials.
  if (!asset) return;
  _materialAsset = asset;
  sharedMaterials = {asset->material()};
  _ownCopy.clear();
}

Bounds MeshRenderer::bounds() const {
  const Transform& t = transform();
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) {
    glm::vec3 p = t.position();
    return {p, p};
  }
  const Bounds& local = filter->mesh->bounds();
  glm::mat4 m = t.localToWorldMatrix();
  glm::vec3 centre = glm::vec3(m * glm::vec4(local.center(), 1.0f));
  glm::vec3 e = local.extents();
  glm::vec3 extent = glm::abs(glm::vec3(m[0])) * e.x + glm::abs(glm::vec3(m[1])) * e.y + glm::abs(glm::vec3(m[2])) * e.z;
  return {centre - extent, centre + extent};
}

}  // namespace gb
