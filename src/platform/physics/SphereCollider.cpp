/*
 * Turns a radius and the object's scale into a Bullet sphere plus the matching `PrimitiveShape`; a
 * radius change marks the shape dirty.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
const bool registered =
    RegisterType<SphereCollider>("SphereCollider").Base<Collider>()
        .Property<float>("radius", [](const SphereCollider& c) { return c.radius(); },
                         [](SphereCollider& c, float v) { c.SetRadius(v); });
}  // namespace

void SphereCollider::SetRadius(float radius) {
  _radius = std::max(0.0f, radius);
  MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale, PrimitiveShape& local) const {
  glm::vec3 s = glm::abs(scale);
  local.kind = PrimitiveShape::Kind::Sphere;
  // A sphere cannot stretch, so the largest absolute scale wins: radius 0.5 at scale (1, -3, 2)
  // gives 1.5.
  local.radius = _radius * std::max({s.x, s.y, s.z});
  return std::make_unique<btSphereShape>(local.radius);
}

}  // namespace gb
