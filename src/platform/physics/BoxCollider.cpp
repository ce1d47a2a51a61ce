#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/reflect/TypeRegistry.h"

namespace gb {
namespace {
const bool registered =
    RegisterType<BoxCollider>("BoxCollider").Base<Collider>()
        .Property<glm::vec3>("size", [](const BoxCollider& c) { return c.size(); },
                             [](BoxCollider& c, glm::vec3 v) { c.SetSize(v); });

// Bullet rounds a box's edges by its margin in sweeps and general contacts; a thin one keeps the
// box the box that the closed-form queries see.
constexpr float kBoxMargin = 0.001f;
}  // namespace

void BoxCollider::SetSize(const glm::vec3& size) {
  _size = glm::max(size, glm::vec3(0.0f));
  MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale, PrimitiveShape& local) const {
  local.kind = PrimitiveShape::Kind::Box;
  local.halfExtents = glm::max(_size * glm::abs(scale) * 0.5f, glm::vec3(kBoxMargin));
  auto box = std::make_unique<btBoxShape>(btVector3(local.halfExtents.x, local.halfExtents.y, local.halfExtents.z));
  box->setMargin(kBoxMargin);
  return box;
}

}  // namespace gb
