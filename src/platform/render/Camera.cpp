/*
 * Ties a camera component to the RenderWorld and converts between world and screen. Enabling adds
 * it to the world; disabling or destroying it removes it. The matrices and the point conversions
 * work separately from the same pose, field of view and screen size, so a change to the projection
 * must be made in both.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/context/Platform.h"
#include "platform/core/Screen.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

namespace gb {
namespace {
const bool registered = RegisterType<Camera>("Camera")
                            .Field("fieldOfView", &Camera::fieldOfView, 1.0, 179.0)
                            .Field("nearClipPlane", &Camera::nearClipPlane, 1e-4, 1e6)
                            .Field("farClipPlane", &Camera::farClipPlane, 1e-3, 1e7);
}  // namespace

Camera::~Camera() {
  // Null means there is no world to leave.
  if (_scene) _scene->Remove(*this);
}

void Camera::OnEnable() { RenderWorld::Of(engine()).Add(*this); }

void Camera::OnDisable() {
  if (_scene) _scene->Remove(*this);
}

Camera* Camera::main(Engine& engine) {
  // With several matches, the order of cameras() decides.
  for (Camera* c : RenderWorld::Of(engine).cameras())
    if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

glm::vec2 Camera::pixelSize() const { return glm::vec2(gameObject().engine().platform().screen().size()); }

float Camera::aspect() const {
  glm::vec2 size = pixelSize();
  return size.x / size.y;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // The camera's own frame without scale: scaled parents never stretch the view.
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  // Left-handed, so +z is forward; depth maps to -1 at the near plane and 1 at the far plane.
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Frustum Camera::frustum() const { return Frustum::FromViewProjection(projectionMatrix() * worldToCameraMatrix()); }

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  glm::vec2 size = pixelSize();
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  glm::vec2 ndc = glm::vec2(screen) / size * 2.0f - 1.0f;
  // z is depth along the view axis, not distance along the ray. At 1920 x 1080 and 60 degrees,
  // (1920, 540, 10) has ndc (1, 0) and local about (10.26, 0, 10).
  glm::vec3 local{ndc.x * tanHalf * aspect() * screen.z, ndc.y * tanHalf * screen.z, screen.z};
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  // The conjugate of a unit quaternion is its inverse, so this undoes the camera's rotation.
  glm::vec3 local = glm::conjugate(transform().rotation()) * (world - transform().position());
  glm::vec2 size = pixelSize();
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // A point in the camera's own plane has no projection; the screen centre with depth 0 avoids
  // dividing by zero.
  if (std::abs(local.z) < 1e-12f) return {size * 0.5f, 0.0f};
  // Behind the camera the negative z mirrors x and y, so the pixel may still lie on screen;
  // callers must test the returned z.
  glm::vec2 ndc{local.x / (local.z * tanHalf * aspect()), local.y / (local.z * tanHalf)};
  return {(ndc + 1.0f) * 0.5f * size, local.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  glm::vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane});
  // A second point under the same pixel, one unit deeper, gives the direction.
  glm::vec3 farther = ScreenToWorldPoint({screen, nearClipPlane + 1.0f});
  return {nearPoint, glm::normalize(farther - nearPoint)};
}

}  // namespace gb
