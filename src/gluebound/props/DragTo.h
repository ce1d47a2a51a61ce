#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
}

namespace gluebound {

/// Once `SetDirection` is called (a wired scene event), keeps its object on the line from
/// `target` back along the direction it had then, at whatever distance it is: dragged along
/// when the target moves. Set while on the target itself, the direction is zero and the object
/// sits on the target. Registered as "DragTo".
class DragTo : public gb::Component {
public:
  gb::Ref<gb::GameObject> target;

  bool hasDirection() const { return _hasDirection; }
  glm::vec3 direction() const { return _direction; }

  void SetDirection();

  void Update() override;

private:
  glm::vec3 _direction{0.0f};
  bool _hasDirection = false;
};

}  // namespace gluebound
