/*
 * Turns a scene into draw calls, once for the camera and once for the light's shadow map. Both
 * builds run the same `Collect`, which drops what lies outside the given volume and passes the
 * rest through `Add`; `_castersOnly` tells the two which build is running, so each build sets it
 * before collecting. Only the camera's calls are sorted and given dissolve values. Calls borrow
 * pointers to materials, meshes and instance arrays, so they hold only while the scene's objects
 * stay alive and unchanged.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/InstanceUploads.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/BuiltinMeshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TransformedBounds.h"

namespace gb {
namespace {

// Queue 2500 still counts as opaque; 2501 is the first blended one.
bool IsOpaque(const DrawCall& call) { return call.queue <= DrawList::kLastOpaqueQueue; }

// A strict ordering, as `std::sort` requires: equal calls compare false both ways. Queue outranks
// distance, so a near call in queue 3000 still draws before a far one in 3001.
bool DrawsBefore(const DrawCall& a, const DrawCall& b) {
  bool opaqueA = IsOpaque(a), opaqueB = IsOpaque(b);
  if (opaqueA != opaqueB) return opaqueA;
  if (a.queue != b.queue) return a.queue < b.queue;
  // Blending needs the farthest first; opaque calls are grouped so that state changes are few.
  if (!opaqueA) return a.distance > b.distance;
  // Addresses carry no meaning as an order; comparing them merely puts calls with the same
  // material, then the same mesh, next to each other. Within such a group the nearest goes first.
  if (a.material != b.material) return a.material < b.material;
  if (a.mesh != b.mesh) return a.mesh < b.mesh;
  return a.distance < b.distance;
}

}  // namespace

void DrawList::Build(const RenderWorld& scene, const Frustum& frustum, const glm::vec3& eye) {
  _calls.clear();
  _castersOnly = false;
  // Entries are keyed by raw address, so those of dead materials go before collecting. The shared
  // life token can still be read after its material is gone.
  std::erase_if(_dissolving, [](const auto& entry) { return !entry.second.life->alive; });
  Collect(scene, frustum, eye, _calls);
  std::sort(_calls.begin(), _calls.end(), DrawsBefore);
  // Sorting has put every opaque call in front, so the index of the first blended one is the
  // opaque count; with no blended call it is the size of the list.
  _opaqueCount = static_cast<std::size_t>(
      std::find_if(_calls.begin(), _calls.end(), [](const DrawCall& c) { return !IsOpaque(c); }) - _calls.begin());
}

void DrawList::BuildShadowCasters(const RenderWorld& scene, const Frustum& lightVolume) {
  _casters.clear();
  _castersOnly = true;
  // The casters stay unsorted, so their distances, measured from the origin here, order nothing.
  Collect(scene, lightVolume, glm::vec3(0.0f), _casters);
}

void DrawList::Add(const DrawCall& call, std::vector<DrawCall>& out) const {
  if (!_castersOnly || (call.castShadows && IsOpaque(call))) out.push_back(call);
}

void DrawList::SetDissolve(DrawCall& call, const Bounds& box, double time) {
  const Material& m = *call.material;
  // The point may move (a new tear of the same material): the dissolve starts again from there.
  const glm::vec3 centre(m.GetVector("_DisolvePos"));
  auto [it, added] = _dissolving.try_emplace(&m, Dissolving{centre, time, m.Life()});
  // `try_emplace` leaves an existing entry as it was, so a moved point has to restart it here. The
  // life token is compared too, since a new material may sit at a dead one's address.
  if (!added && (it->second.life != m.Life() || it->second.centre != centre)) it->second = {centre, time, m.Life()};
  // An unset, zero or negative duration becomes one second, which also keeps the division below
  // from dividing by zero.
  const float seconds = m.GetFloat("_DissolveSeconds") > 0 ? m.GetFloat("_DissolveSeconds") : 1.0f;
  call.dissolve = std::clamp(static_cast<float>(time - it->second.start) / seconds, 0.0f, 1.0f);
  // At 1 the hole reaches the box's farthest corner, rim and all.
  float reach = 0;
  // The three bits of `corner` pick min or max per axis: 5 is binary 101, giving max x, min y, max
  // z.
  for (int corner = 0; corner < 8; ++corner) {
    glm::vec3 p((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                (corner & 4) ? box.max.z : box.min.z);
    reach = std::max(reach, glm::length(p - centre));
  }
  call.dissolveCentre = centre;
  call.dissolveRadius = call.dissolve * (reach + kDissolveRim);
}

void DrawList::Collect(const RenderWorld& scene, const Frustum& frustum, const glm::vec3& eye,
                       std::vector<DrawCall>& out) {
  for (const MeshRenderer* renderer : scene.renderers()) {
    const MeshFilter* filter = renderer->gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || renderer->sharedMaterials.empty()) continue;
    const Mesh& mesh = *filter->mesh;
    glm::mat4 model = renderer->transform().localToWorldMatrix();
    Bounds box = TransformedBounds(mesh.bounds(), model);
    if (!frustum.Intersects(box)) continue;
    float distance = glm::length(box.center() - eye);
    // A mesh with more sub-meshes than materials draws the extra ones with the last material;
    // more materials than sub-meshes draw the last sub-mesh once more with each extra material
    // (the back and the printed front of one thin sheet).
    const int materialCount = static_cast<int>(renderer->sharedMaterials.size());
    // Two sub-meshes with three materials give the pairs (0,0), (1,1), (1,2); three sub-meshes
    // with one material give (0,0), (1,0), (2,0).
    for (int pass = 0; pass < std::max(mesh.subMeshCount(), materialCount); ++pass) {
      // The shadow map holds depth only: the same triangles again would add nothing to it.
      if (_castersOnly && pass >= mesh.subMeshCount()) break;
      const int sub = std::min(pass, mesh.subMeshCount() - 1);
      const Material* material = renderer->sharedMaterials[static_cast<std::size_t>(std::min(pass, materialCount - 1))].get();
      if (!material || mesh.GetTriangles(sub).empty()) continue;
      DrawCall call;
      call.material = material;
      call.mesh = &mesh;
      call.subMesh = sub;
      call.model = model;
      call.castShadows = renderer->castShadows;
      call.receiveShadows = renderer->receiveShadows;
      call.queue = material->renderQueue;
      call.distance = distance;
      // Shadow casters keep a dissolve of 0, and collecting them neither starts nor restarts a
      // material's dissolve.
      if (!_castersOnly && material->IsKeywordEnabled(Material::kDissolve)) SetDissolve(call, box, scene.time());
      Add(call, out);
    }
  }
  for (const SkinnedMeshRenderer* renderer : scene.skinnedRenderers()) {
    if (!renderer->sharedMaterial || renderer->parts.empty()) continue;
    Bounds box = renderer->bounds();
    if (!frustum.Intersects(box)) continue;
    DrawCall call;
    call.kind = DrawCall::Kind::Skinned;
    call.material = renderer->sharedMaterial.get();
    call.skinned = renderer;
    call.castShadows = renderer->castShadows;
    call.receiveShadows = renderer->receiveShadows;
    call.queue = call.material->renderQueue;
    call.distance = glm::length(box.center() - eye);
    if (!_castersOnly && call.material->IsKeywordEnabled(Material::kDissolve)) SetDissolve(call, box, scene.time());
    Add(call, out);
  }
  for (const MeshInstances* instancer : scene.instancers()) {
    if (!instancer->mesh || !instancer->material || instancer->instances().empty()) continue;
    glm::mat4 model = instancer->transform().localToWorldMatrix();
    for (int group = 0; group < instancer->groupCount(); ++group) {
      // Each group is culled by its own box, so a large field of copies costs only the groups in
      // view.
      Bounds box = TransformedBounds(instancer->groupBounds(group), model);
      if (!frustum.Intersects(box)) continue;
      // Groups are consecutive runs of the array and the last takes what is left: if a call held 4
      // copies, 10 copies would make runs of 4, 4 and 2. The subtraction below is unsigned, so a
      // group must start within the array.
      std::size_t first = static_cast<std::size_t>(group) * MeshInstances::kInstancesPerCall;
      DrawCall call;
      call.kind = DrawCall::Kind::Instanced;
      call.material = instancer->material.get();
      call.mesh = instancer->mesh.get();
      call.model = model;
      call.instances = instancer->instances().data() + first;
      call.instanceCount = static_cast<int>(
          std::min<std::size_t>(MeshInstances::kInstancesPerCall, instancer->instances().size() - first));
      // Upload key 7 and group 2 give (7 << 16) ^ 2 = 458754, a name that stays the same while
      // both do.
      call.instanceKey = InstanceUploads::Key(instancer->uploadKey(), group);
      call.castShadows = instancer->castShadows;
      call.queue = call.material->renderQueue;
      call.distance = glm::length(box.center() - eye);
      Add(call, out);
    }
  }
  if (_castersOnly) return;  // particles cast no shadows
  for (const ParticleSystem* particles : scene.particleSystems()) {
    const std::size_t count = particles->quads().size();
    if (count == 0 || !particles->material || !frustum.Intersects(particles->bounds())) continue;
    // The whole system is culled by one box, then cut into calls. The model matrix stays identity,
    // so the quads' matrices alone place them, and the key stays 0. Colours are read at the same
    // offset, so there must be one for each quad.
    for (std::size_t first = 0; first < count; first += MeshInstances::kInstancesPerCall) {
      DrawCall call;
      call.kind = DrawCall::Kind::Instanced;
      call.material = particles->material.get();
      call.mesh = BuiltinMesh(BuiltinShape::Quad).get();
      call.instances = particles->quads().data() + first;
      call.instanceColors = particles->colors().data() + first;
      call.instanceCount = static_cast<int>(std::min<std::size_t>(MeshInstances::kInstancesPerCall, count - first));
      call.castShadows = false;
      call.receiveShadows = false;
      call.queue = call.material->renderQueue;
      call.distance = glm::length(particles->bounds().center() - eye);
      Add(call, out);
    }
  }
}

}  // namespace gb
