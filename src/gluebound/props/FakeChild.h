#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gluebound {

/// Makes its object follow another one as if it were its child, without being one: the pose
/// relative to the parent at `SetParent` is kept after every frame. Registered as "FakeChild".
class FakeChild : public gb::Component {
public:
  void SetParent(gb::GameObject* parent);
  /// The followed object is set and still exists.
  bool HasParent() const { return static_cast<bool>(_parent); }
  /// A parent was set and has since gone.
  bool ParentLost() const { return _hadParent && !_parent; }

  void LateUpdate() override;

private:
  gb::Ref<gb::GameObject> _parent;
  bool _hadParent = false;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1, 0, 0, 0};
};

}  // namespace gluebound
