#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gluebound/effects/UiTween.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace gb {
class Camera;
class GameObject;
class UiRect;
}  // namespace gb

namespace gluebound {

/// Flies scene objects (coins) into an interface element (the coin counter): each moves every
/// frame a growing, eased share of its remaining way to the point `forwardOffset` in front of the
/// camera under the element, and on arrival the element pulses, the object's callback runs and,
/// with `autoDestroy`, the object goes. Found by its `id` (`GetWorldToUI`). Registered as
/// "WorldToUi".
class WorldToUi : public gb::Component {
public:
  std::string id;
  gb::Ref<gb::UiRect> uiElement;
  float forwardOffset = 15.0f;  ///< distance of the goal in front of the camera
  float duration = 1.0f;        ///< seconds after which a flight has eased all the way
  bool autoDestroy = false;
  gb::Ease ease = gb::Ease::Linear;

  /// The first `WorldToUi` of the current engine's loaded scenes whose `id` is `id`, or null.
  static WorldToUi* GetWorldToUI(const std::string& id);

  /// Starts flying `obj`; it rides with the camera from now on (its world pose kept), so a camera
  /// that moves does not leave it behind. `callback` gets `obj` when it arrives; a flight whose
  /// object is destroyed first is dropped without it.
  void MoveObject(gb::GameObject& obj, std::function<void(gb::GameObject*)> callback = {});
  /// The element's scale pulse: up to 1.25 times and back in 0.2 s, from its starting scale.
  void Bump();

  std::size_t flying() const { return _tweens.size(); }

  void Start() override;
  void Update() override;

private:
  friend struct WorldToUiFields;
  gb::Camera* Cam();
  glm::vec3 Goal(const gb::Camera& camera) const;

  std::vector<UiTween> _tweens;
  std::vector<UiTween> _recycle;
  glm::vec3 _startScale{1.0f};
  gb::Ref<gb::Camera> _cam;
};

}  // namespace gluebound
