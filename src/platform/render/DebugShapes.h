#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineService.h"
#include "platform/math/Color.h"

namespace gb {

class Engine;

/// What authoring aids draw over the scene: spheres and segments in world space, each kept for
/// the frame that added it (a new frame's first shape forgets the last frame's, so a headless
/// run never piles them up). Development builds only: in a release build adding a shape does
/// nothing, so no game code pays for it.
class DebugShapes : public EngineService {
public:
  struct Sphere {
    glm::vec3 center;
    float radius;
    Color color;
  };
  struct Line {
    glm::vec3 from, to;
    Color color;
  };

  /// The engine's shapes, made on first use.
  static DebugShapes& Of(Engine& engine);
  explicit DebugShapes(Engine& engine) : _engine(engine) {}

  void AddSphere(const glm::vec3& center, float radius, const Color& color);
  void AddLine(const glm::vec3& from, const glm::vec3& to, const Color& color);

  /// The shapes added during the current frame.
  const std::vector<Sphere>& spheres() const;
  const std::vector<Line>& lines() const;

private:
  void StartFrameIfNew();

  Engine& _engine;
  int _frame = -1;
  std::vector<Sphere> _spheres;
  std::vector<Line> _lines;
};

}  // namespace gb
