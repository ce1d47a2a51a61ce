/*
 * Holds the shapes of one frame at a time. Each add in a development build compares the engine's
 * frame count with `_frame` and empties both lists when they differ; the readers make the same
 * comparison but change nothing.
 */
#include "platform/render/DebugShapes.h"

#include "platform/core/Engine.h"

namespace gb {

namespace {
const std::vector<DebugShapes::Sphere> kNoSpheres;
const std::vector<DebugShapes::Line> kNoLines;
}  // namespace

DebugShapes& DebugShapes::Of(Engine& engine) { return engine.Service<DebugShapes>(); }

void DebugShapes::StartFrameIfNew() {
  const int frame = _engine.time().frameCount;
  if (frame == _frame) return;
  _frame = frame;
  _spheres.clear();
  _lines.clear();
}

#ifdef GLUEBOUND_DEVELOPMENT
void DebugShapes::AddSphere(const glm::vec3& center, float radius, const Color& color) {
  StartFrameIfNew();
  _spheres.push_back({center, radius, color});
}

void DebugShapes::AddLine(const glm::vec3& from, const glm::vec3& to, const Color& color) {
  StartFrameIfNew();
  _lines.push_back({from, to, color});
}
#else
void DebugShapes::AddSphere(const glm::vec3&, float, const Color&) {}
void DebugShapes::AddLine(const glm::vec3&, const glm::vec3&, const Color&) {}
#endif

const std::vector<DebugShapes::Sphere>& DebugShapes::spheres() const {
  // Shapes added in frame 7 stay stored if frame 8 adds none, so a read in frame 8 must return the
  // shared empty list instead.
  return _frame == _engine.time().frameCount ? _spheres : kNoSpheres;
}

const std::vector<DebugShapes::Line>& DebugShapes::lines() const {
  return _frame == _engine.time().frameCount ? _lines : kNoLines;
}

}  // namespace gb
