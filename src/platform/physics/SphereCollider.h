/*
 * A collider defined by one radius, kept unscaled here and scaled only when its shape is built.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace gb {

class SphereCollider : public Collider {
public:
  float radius() const { return _radius; }
  void SetRadius(float radius);

protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, PrimitiveShape& local) const override;

private:
  float _radius = 0.5f;
};

}  // namespace gb
