/*
 * Turns a capsule's radius, full height and axis into a Bullet shape and a matching primitive
 * description. The setters force values into range and mark the shape dirty, so the sizes reach
 * physics only when `BuildShape` runs again.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
const bool registered =
    RegisterType<CapsuleCollider>("CapsuleCollider").Base<Collider>()
        .Property<float>("radius", [](const CapsuleCollider& c) { return c.radius(); },
                         [](CapsuleCollider& c, float v) { c.SetRadius(v); })
        .Property<float>("height", [](const CapsuleCollider& c) { return c.height(); },
                         [](CapsuleCollider& c, float v) { c.SetHeight(v); })
        .Property<int>("direction", [](const CapsuleCollider& c) { return c.direction(); },
                       [](CapsuleCollider& c, int v) { c.SetDirection(v); });
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
  _radius = std::max(0.0f, radius);
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
  _height = std::max(0.0f, height);
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
  // The axis indexes vector components in `BuildShape`, so it must stay within 0..2.
  _direction = std::clamp(axis, 0, 2);
  MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale, PrimitiveShape& local) const {
  glm::vec3 s = glm::abs(scale);
  int u = (_direction + 1) % 3, v = (_direction + 2) % 3;
  local.kind = PrimitiveShape::Kind::Capsule;
  local.axis = _direction;
  local.radius = _radius * std::max(s[u], s[v]);
  // The caps are taken off the full height: radius 0.5 and height 2 at unit scale leave 0.5. With
  // x scaled by 2 and a y axis, the radius becomes 1 and this 0, leaving a sphere.
  local.halfHeight = std::max(0.0f, _height * s[_direction] * 0.5f - local.radius);
  // Bullet's capsule height excludes the caps, so only the straight part is passed.
  float core = local.halfHeight * 2.0f;
  switch (_direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(local.radius, core);
    case 2: return std::make_unique<btCapsuleShapeZ>(local.radius, core);
    default: return std::make_unique<btCapsuleShape>(local.radius, core);
  }
}

}  // namespace gb
