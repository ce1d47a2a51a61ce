/*
 * Manages a renderer's materials and its world-space box. Materials start out shared and are
 * swapped for private clones when material() or materials() first asks for them; SetMaterialAsset
 * goes back to sharing. RenderWorld's visibility pass calls bounds(), which hands back a cached
 * box unless something it depends on has changed. The renderer is listed in RenderWorld from
 * OnEnable until OnDisable or destruction.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TransformedBounds.h"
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
  // Remove sets _scene to null, so destruction after OnDisable does not remove the renderer a
  // second time.
  if (_scene) _scene->Remove(*this);
}

void MeshRenderer::OnEnable() { RenderWorld::Of(engine()).Add(*this); }

void MeshRenderer::OnDisable() {
  if (_scene) _scene->Remove(*this);
}

void MeshRenderer::MakeOwnCopies(std::size_t count) {
  if (sharedMaterials.size() < count) sharedMaterials.resize(count);
  // The flags follow the material list in length; slots added since the last call start as false
  // and get cloned below.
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
  // With the flags gone, the next material() clones the asset's material instead of handing out
  // the shared one for editing.
  _ownCopy.clear();
}

Bounds MeshRenderer::bounds() const {
  // Every renderer's bounds are asked for every frame, and most objects stand still: keep them
  // while nothing they stand on changed. A pose version counts only once a world value has been
  // read, so the reads come first.
  const Transform& t = transform();
  const GameObject& object = gameObject();
  BoundsCache& c = _boundsCache;
  // Looking up the filter is repeated only when the object's set of components changes, and that
  // also drops the cached box.
  if (!c.valid || c.components != object.componentsVersion()) {
    c.filter = object.GetComponent<MeshFilter>();
    c.components = object.componentsVersion();
    c.valid = false;
  }
  const Mesh* mesh = c.filter ? c.filter->mesh.get() : nullptr;
  const int meshId = mesh ? mesh->GetInstanceID() : 0;
  const std::uint64_t meshVersion = mesh ? mesh->version() : 0;
  t.localToWorldMatrix();
  // The id catches a different mesh in the filter, the version a change within the same mesh.
  if (c.valid && c.pose == t.poseVersion() && c.meshId == meshId && c.meshVersion == meshVersion) return c.bounds;
  c.bounds = WorkOutBounds();
  c.pose = t.poseVersion();
  c.meshId = meshId;
  c.meshVersion = meshVersion;
  c.valid = true;
  return c.bounds;
}

// Reads the filter from the cache, so bounds() must have refreshed that pointer before calling
// this.
Bounds MeshRenderer::WorkOutBounds() const {
  const Transform& t = transform();
  const MeshFilter* filter = _boundsCache.filter;
  if (!filter || !filter->mesh) {
    glm::vec3 p = t.position();
    return {p, p};
  }
  return TransformedBounds(filter->mesh->bounds(), t.localToWorldMatrix());
}

}  // namespace gb
