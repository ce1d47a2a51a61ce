#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class Mesh;
class GameObject;
}  // namespace gb

namespace gluebound {

/// A rope hanging from its object: a chain of points `Offset` apart that falls under `Gravity`
/// and, with `RopeEnd`, is held at both ends. Drawn as a thin ribbon through the mesh filter on
/// the same object, when there is one. A rope whose `Offset` is not above 0, or that would need
/// more than `kMaxSegments` segments, has no points and draws nothing. Registered as "Rope".
class Rope : public gb::Component {
public:
  static constexpr int kMaxSegments = 1000;

  float Length = 1;
  float Offset = 0.1f;  ///< segment length
  float Gravity = 9.8f;
  gb::Ref<gb::GameObject> RopeEnd;  ///< the far anchor; none: the end hangs free
  float Width = 0.04f;             ///< of the drawn ribbon

  const std::vector<glm::vec3>& points() const { return _points; }

  void Start() override;
  void Update() override;

private:
  void Draw();

  std::vector<glm::vec3> _points;
  std::vector<glm::vec3> _vertices;  // the mesh's lists, kept between frames
  std::vector<int> _triangles;
  std::shared_ptr<gb::Mesh> _mesh;
};

}  // namespace gluebound
