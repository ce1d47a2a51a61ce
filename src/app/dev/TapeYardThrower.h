#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
class MaterialAsset;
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
  /// Objects whose place on screen the run report gives, so a test can look at their pixels.
  std::vector<gb::Ref<gb::GameObject>> landmarks;
  /// Skins to show off: the tapes thrown at the i-th target wear the i-th (cycling), over
  /// `skinBack`. None: the selected tape's own.
  std::vector<gb::MaterialAsset*> skins;
  gb::MaterialAsset* skinBack = nullptr;
  std::string templatePath = "templates/Tape.json";
  float interval = 1.0f;
  /// Length of each sheet, metres.
  float length = 1.6f;
  /// Seconds before the first throw.
  float firstDelay = 0.25f;

  int thrown() const { return _thrown; }
  /// For the run report: where the main camera shows each landmark and each tape that has stuck
  /// to something (the centre of its sheet), in window pixels from the bottom left; null
  /// without a main camera.
  nlohmann::json ToJson() const;

  void Start() override;
  void Update() override;

private:
  void Aim(const gb::GameObject& target, std::size_t targetIndex);
  void Dress(Tape& tape) const;

  gb::Ref<Tape> _aimed;
  std::vector<gb::Ref<Tape>> _tapes;
  glm::vec3 _aimedDirection{0, 0, 1};
  float _untilNext = 0;
  int _thrown = 0;
  std::size_t _nextTarget = 0;
  std::size_t _aimedTarget = 0;
};

}  // namespace gluebound
