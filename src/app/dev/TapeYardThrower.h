#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
}  // namespace gb

namespace gluebound {

class Tape;

/// Development only: throws a tape from its object's position at each target in turn, one every
/// `interval` seconds, so the tape yard fills with stuck tapes without a player. The tape is made
/// from `templatePath`, sized, and thrown once its cloth exists, as a drag and a release would.
/// Registered as "TapeYardThrower".
class TapeYardThrower : public gb::Component {
public:
  std::vector<gb::Ref<gb::GameObject>> targets;
  std::string templatePath = "templates/Tape.json";
  float interval = 1.0f;
  /// Length of each sheet, metres.
  float length = 1.6f;
  /// Seconds before the first throw.
  float firstDelay = 0.25f;

  int thrown() const { return _thrown; }

  void Start() override;
  void Update() override;

private:
  void Aim(const gb::GameObject& target);

  gb::Ref<Tape> _aimed;
  glm::vec3 _aimedDirection{0, 0, 1};
  float _untilNext = 0;
  int _thrown = 0;
  std::size_t _nextTarget = 0;
};

}  // namespace gluebound
