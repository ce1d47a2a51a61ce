/*
 * Lists the cameras, renderers, lights, instancers and particle systems of an engine and works out
 * each frame which mesh renderers are in view. Add stores a back pointer in the component and
 * appends it to a list; Remove undoes both. The lists are raw pointers and own nothing, so a
 * component has to leave before it dies, and the destructor here clears the back pointers of those
 * still listed.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshInstances.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace gb {

RenderWorld& RenderWorld::Of(Engine& engine) {
  if (auto* scene = engine.FindService<RenderWorld>()) return *scene;
  // The engine takes ownership, so the reference is good for as long as it keeps the service.
  return engine.AddService(std::make_unique<RenderWorld>(engine));
}

RenderWorld::RenderWorld(Engine& engine) : _engine(engine) {
  _phaseHandler = engine.AddPhaseHandler(FramePhase::Render, [this] { UpdateVisibility(); });
}

RenderWorld::~RenderWorld() {
  // The handler captures this, so it must be gone before the object is.
  _engine.RemovePhaseHandler(_phaseHandler);
  // Components that outlive this object test _scene in their destructors; a stale pointer would
  // make them call Remove on a destroyed object.
  for (Camera* c : _cameras) c->_scene = nullptr;
  for (MeshRenderer* r : _renderers) r->_scene = nullptr;
  for (SkinnedMeshRenderer* r : _skinned) r->_scene = nullptr;
  for (MeshInstances* i : _instancers) i->_scene = nullptr;
  for (Light* l : _lights) l->_scene = nullptr;
  for (ParticleSystem* p : _particles) p->_scene = nullptr;
}

void RenderWorld::Add(Camera& camera) {
  camera._scene = this;
  _cameras.push_back(&camera);
}

void RenderWorld::Remove(Camera& camera) {
  std::erase(_cameras, &camera);
  camera._scene = nullptr;
}

void RenderWorld::Add(MeshRenderer& renderer) {
  renderer._scene = this;
  _renderers.push_back(&renderer);
}

void RenderWorld::Remove(MeshRenderer& renderer) {
  std::erase(_renderers, &renderer);
  renderer._scene = nullptr;
  // The visibility pass no longer reaches this renderer, so the flag would keep its last answer.
  renderer._isVisible = false;
}

void RenderWorld::Add(Light& light) {
  light._scene = this;
  _lights.push_back(&light);
}

void RenderWorld::Remove(Light& light) {
  // Erasing keeps the order of the others, so when the first light leaves, the one added after it
  // becomes sun().
  std::erase(_lights, &light);
  light._scene = nullptr;
}

void RenderWorld::Add(MeshInstances& instances) {
  instances._scene = this;
  _instancers.push_back(&instances);
}

void RenderWorld::Remove(MeshInstances& instances) {
  std::erase(_instancers, &instances);
  instances._scene = nullptr;
}

void RenderWorld::Add(SkinnedMeshRenderer& renderer) {
  renderer._scene = this;
  _skinned.push_back(&renderer);
}

void RenderWorld::Remove(SkinnedMeshRenderer& renderer) {
  std::erase(_skinned, &renderer);
  renderer._scene = nullptr;
}

void RenderWorld::Add(ParticleSystem& particles) {
  particles._scene = this;
  _particles.push_back(&particles);
}

void RenderWorld::Remove(ParticleSystem& particles) {
  std::erase(_particles, &particles);
  particles._scene = nullptr;
}

void RenderWorld::UpdateVisibility() {
  // Frustums once per camera; a fixed small array keeps the pass free of allocations.
  constexpr std::size_t kMaxCameras = 8;
  Frustum frustums[kMaxCameras];
  std::size_t count = 0;
  // The count is tested first, which stops writes past the array. Active cameras beyond the first
  // eight take no part in the pass.
  for (Camera* c : _cameras)
    if (count < kMaxCameras && c->isActiveAndEnabled()) frustums[count++] = c->frustum();
  for (MeshRenderer* r : _renderers) {
    Bounds box = r->bounds();
    // Stays false when no camera is active, so every renderer is then marked as not visible.
    bool seen = false;
    for (std::size_t i = 0; i < count && !seen; ++i) seen = frustums[i].Intersects(box);
    r->_isVisible = seen;
  }
}

}  // namespace gb
