#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Frustum.h"

namespace gb {

/// A ray in world space; `direction` is unit length.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A perspective camera looking along its object's +z. Screen positions are pixels of the
/// window's (or the headless run's) screen, origin at the bottom left.
class Camera : public Component {
public:
  ~Camera() override;

  /// Vertical field of view, degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  /// The first active, enabled camera whose object is tagged "MainCamera", or null.
  static Camera* main(Engine& engine);

  /// Screen size in pixels and width / height.
  glm::vec2 pixelSize() const;
  float aspect() const;

  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;
  Frustum frustum() const;

  /// (x, y) pixels and z the distance in front of the camera -> world point.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  /// World point -> (x, y) pixels and z the distance in front of the camera (negative behind).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  /// From the near plane through the pixel.
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class RenderWorld;
  class RenderWorld* _scene = nullptr;
};

}  // namespace gb
