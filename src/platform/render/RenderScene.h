#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace gb {

class Camera;
class MeshRenderer;

/// The cameras and renderers of one engine, so that drawing and visibility walk lists instead
/// of searching the scene. Every frame, in the render phase, each enabled renderer learns
/// whether any enabled camera's frustum holds its bounds; this runs headless too.
class RenderScene : public EngineService {
public:
  /// The engine's render scene, made on first use.
  static RenderScene& Of(Engine& engine);

  explicit RenderScene(Engine& engine);
  ~RenderScene() override;
  RenderScene(const RenderScene&) = delete;
  RenderScene& operator=(const RenderScene&) = delete;

  const std::vector<Camera*>& cameras() const { return _cameras; }
  const std::vector<MeshRenderer*>& renderers() const { return _renderers; }
  /// The visibility pass (the engine runs it every frame).
  void UpdateVisibility();

private:
  friend class Camera;
  friend class MeshRenderer;
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);

  Engine& _engine;
  std::vector<Camera*> _cameras;
  std::vector<MeshRenderer*> _renderers;
  int _phaseHandler = 0;
};

}  // namespace gb
