#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
}

namespace gluebound {

/// Makes its object follow another one as if it were its child, without being one: its position,
/// forward and up in the parent's space, recorded by `SetParent`, are kept after every frame. The
/// tape rides on the body it froze onto this way. Registered as "FakeChild"; a scene may give the
/// recorded pose directly (`parent`, `pos`, `fw`, `up`).
class FakeChild : public gb::Component {
public:
  gb::Ref<gb::GameObject> parent;
  glm::vec3 pos{0.0f};        ///< own position in the parent's space (unscaled)
  glm::vec3 fw{0, 0, 1};      ///< own forward in the parent's space
  glm::vec3 up{0, 1, 0};      ///< own up in the parent's space

  void SetParent(gb::GameObject* newParent);
  /// The followed object is set and still exists.
  bool HasParent() const { return static_cast<bool>(parent); }
  /// A parent was set and has since gone.
  bool ParentLost() const { return _hadParent && !parent; }

  void Awake() override;
  void LateUpdate() override;

private:
  bool _hadParent = false;
  glm::quat _localRotation{1, 0, 0, 0};  // fw and up as one turn
};

}  // namespace gluebound
