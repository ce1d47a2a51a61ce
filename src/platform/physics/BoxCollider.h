#pragma once

#include "platform/physics/Collider.h"

namespace gb {

class BoxCollider : public Collider {
public:
  /// Full edge lengths in the object's local space.
  glm::vec3 size() const { return _size; }
  void SetSize(const glm::vec3& size);

protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, PrimitiveShape& local) const override;

private:
  glm::vec3 _size{1.0f};
};

}  // namespace gb
