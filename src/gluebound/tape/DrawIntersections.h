#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class Mesh;
class Transform;
}  // namespace gb

namespace gluebound {

/// A level designer's aid: the segments where a plane through this object (normal: its up
/// direction) cuts the mesh of the last object that entered its trigger, gathered every frame in
/// the target's local space and drawn as small spheres in development builds.
/// Registered as "DrawIntersections".
class DrawIntersections : public gb::Component {
public:
  struct Plane {
    glm::vec3 normal{0, 1, 0};
    float distance = 0;  ///< the plane holds x with dot(normal, x) + distance = 0
  };

  Plane _plane;
  gb::Ref<gb::GameObject> targetTransform;
  std::shared_ptr<gb::Mesh> targetMesh;
  std::vector<glm::vec3> _pointsAlongPlane;  ///< pairs of segment ends, in the target's local space

  /// Takes `target`'s mesh (its mesh filter's, else a copy baked from its skinned renderer's pose).
  void SetTarget(gb::GameObject& target);
  /// Gathers the segments for the target's current pose and this object's.
  void Collect();

  void OnTriggerEnter(gb::Collider& other) override;
  void Update() override;
};

}  // namespace gluebound
