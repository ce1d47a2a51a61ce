#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
class Transform;
class UiText;
}  // namespace gb

namespace gluebound {

/// A speech bubble over someone's head: follows `TargetFollow` at `FollowOffset`, and pops in and
/// out by its scale. Registered as "SpeechBubble".
class SpeechBubble : public gb::Component {
public:
  gb::Ref<gb::GameObject> TargetFollow;
  glm::vec3 FollowOffset{0.0f};
  /// Fraction of the way to the target per second (clamped to one frame's whole way).
  float FollowSpeed = 10;
  /// The object shown and hidden.
  gb::Ref<gb::GameObject> View;
  gb::Ref<gb::UiText> TextField;

  static constexpr float kPopSeconds = 0.15f;

  /// `View` on; unless `instantly`, it grows from half its size.
  void Show(bool instantly = false);
  /// `View` off; unless `instantly`, after shrinking to half its size.
  void Hide(bool instantly = false);
  void SetText(const std::string& text);
  bool Shown() const;

  void Start() override;
  void Update() override;

private:
  void Follow(float k);

  glm::vec3 originScale{1.0f};
};

}  // namespace gluebound
