#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace gb {
class AudioClip;
class AudioSource;
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace gb

namespace gluebound {

class Balloon;

/// A balloon's life on the gun: it starts shrunk to nothing, without collider and still
/// (`Balloon` disabled), grows (`PlayInflate`), and is launched (`Throw`): it floats off, turns
/// back to its template rotation and scale, and only then gets its collider. On the balloon
/// template's root. Registered as "Inflatable".
class Inflatable : public gb::Component {
public:
  gb::Ref<gb::MeshRenderer> MeshRenderer;
  /// One is picked at random at creation; empty: the material's own colour.
  std::vector<gb::Color> possibleColors;
  /// The visible balloon; it carries the collider.
  gb::Ref<gb::GameObject> View;
  /// Uniform scale of the view when grown on the gun.
  float InflateScale = 1;
  float InflateDuration = 1;
  gb::AudioClip* InflateSound = nullptr;
  gb::AudioClip* ThrowSound = nullptr;
  gb::Ref<::gluebound::Balloon> balloonComponent;

  glm::vec3 defaultScale() const { return _defaultScale; }
  glm::vec3 defaultRotation() const { return _defaultRotation; }

  /// Grows the view on the gun; await the tween for its end.
  gb::Tween PlayInflate();
  /// Launches the balloon along `direction`.
  void Throw(const glm::vec3& direction);

  void Awake() override;

private:
  gb::Routine ThrowRoutine(glm::vec3 direction);
  void SetColliderEnabled(bool enabled);

  glm::vec3 _defaultScale{1.0f};
  glm::vec3 _defaultRotation{0.0f};
  gb::Ref<gb::Rigidbody> _body;
  gb::Ref<gb::AudioSource> _audioSource;
};

}  // namespace gluebound
