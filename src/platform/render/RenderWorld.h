#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"

namespace gb {

class Camera;
class Light;
class MeshInstances;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;

/// The cameras and renderers of one engine, so that drawing and visibility walk lists instead
/// of searching the scene. Every frame, in the render phase, each enabled renderer learns
/// whether any enabled camera's frustum holds its bounds; this runs headless too.
class RenderWorld : public EngineService {
public:
  /// The engine's render world, made on first use.
  static RenderWorld& Of(Engine& engine);

  explicit RenderWorld(Engine& engine);
  ~RenderWorld() override;
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  const std::vector<Camera*>& cameras() const { return _cameras; }
  const std::vector<MeshRenderer*>& renderers() const { return _renderers; }
  const std::vector<SkinnedMeshRenderer*>& skinnedRenderers() const { return _skinned; }
  const std::vector<MeshInstances*>& instancers() const { return _instancers; }
  const std::vector<ParticleSystem*>& particleSystems() const { return _particles; }
  /// The first active light: the sun of the scene, or null.
  Light* sun() const { return _lights.empty() ? nullptr : _lights.front(); }
  /// The engine's game time (scaled seconds) at the start of this frame.
  double time() const { return _engine.time().time; }
  RenderSettings& settings() { return _settings; }
  const RenderSettings& settings() const { return _settings; }
  /// The visibility pass (the engine runs it every frame).
  void UpdateVisibility();

private:
  friend class Camera;
  friend class MeshRenderer;
  friend class Light;
  friend class MeshInstances;
  friend class SkinnedMeshRenderer;
  friend class ParticleSystem;
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(MeshInstances& instances);
  void Remove(MeshInstances& instances);
  void Add(SkinnedMeshRenderer& renderer);
  void Remove(SkinnedMeshRenderer& renderer);
  void Add(ParticleSystem& particles);
  void Remove(ParticleSystem& particles);

  Engine& _engine;
  std::vector<Camera*> _cameras;
  std::vector<MeshRenderer*> _renderers;
  std::vector<SkinnedMeshRenderer*> _skinned;
  std::vector<MeshInstances*> _instancers;
  std::vector<Light*> _lights;
  std::vector<ParticleSystem*> _particles;
  RenderSettings _settings;
  int _phaseHandler = 0;
};

}  // namespace gb
