#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
class Transform;
class UiText;
}  // namespace gb

namespace gluebound {

/// A bubble of text that follows a character (a victim calling for help): it eases towards
/// `TargetFollow` + `FollowOffset` every frame and pops in and out by scale. Its `View` holds the
/// picture and `TextField`, usually on a world-space canvas. Registered as "SpeechBubble".
class SpeechBubble : public gb::Component {
public:
  /// The object followed (its transform).
  gb::Ref<gb::GameObject> TargetFollow;
  glm::vec3 FollowOffset{0.0f};
  /// Fraction of the remaining way covered per second (clamped to a whole step per frame).
  float FollowSpeed = 10;
  gb::Ref<gb::GameObject> View;
  gb::Ref<gb::UiText> TextField;
  /// The scale it had when first enabled; the pop tweens run between half of it and it.
  glm::vec3 originScale{1.0f};

  /// Seconds of the pop in and out.
  static constexpr float kPopSeconds = 0.15f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  /// `View` on; unless `instantly` it grows from half its scale.
  void Show(bool instantly);
  /// `View` off; unless `instantly` it first shrinks to half its scale.
  void Hide(bool instantly);
  void SetText(const std::string& text);
  /// Moves the fraction `k` (clamped to 0..1) of the way to the target point; nothing without a target.
  void Follow(float k);

private:
  bool _enabledOnce = false;
};

}  // namespace gluebound
