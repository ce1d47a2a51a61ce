#pragma once

#include "platform/physics/Collider.h"

namespace gb {

class CapsuleCollider : public Collider {
public:
  float radius() const { return _radius; }
  void SetRadius(float radius);
  /// End to end, caps included; never less than the diameter.
  float height() const { return _height; }
  void SetHeight(float height);
  /// Local axis of the capsule: 0 x, 1 y, 2 z.
  int direction() const { return _direction; }
  void SetDirection(int axis);

protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale, PrimitiveShape& local) const override;

private:
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace gb
