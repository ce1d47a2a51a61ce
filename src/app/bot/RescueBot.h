#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gb {
class Camera;
class PublisherAds;
class ScriptedInputSource;
}  // namespace gb

namespace gluebound {

class StageRV;

namespace bot {

/// How the bot answers a rescue offer (`--rescue`).
enum class RescueAnswer { Help, Ignore, Timer };

std::optional<RescueAnswer> ParseRescueAnswer(const std::string& text);
const char* ToString(RescueAnswer answer);

/// The bot's hand on a rescue: it answers the offer through the pointer (presses "HELP" or
/// "NO, THANKS" as it sees them, or lets the countdown run out and then presses "NO, THANKS" if
/// the offer stays), and presses "NO, THANKS" when help did nothing (the offer still up
/// `kHelpGiveUpSeconds` after the press, no ad on screen). Once the player agreed, it names the
/// point of the hazard to throw at until the hazard stops (`AimPoint`); the BotPlayer throws.
class RescueBot : public gb::Component {
public:
  gb::ScriptedInputSource* input = nullptr;
  gb::PublisherAds* ads = nullptr;
  RescueAnswer answer = RescueAnswer::Help;

  /// Game seconds the bot looks at a new offer before it answers.
  static constexpr double kReadSeconds = 0.75;
  static constexpr double kHelpGiveUpSeconds = 2.0;

  /// What the bot last pressed on a rescue offer ("help", "ignore", "timer" while it only let
  /// the countdown run); empty before any offer.
  const std::string& lastAnswer() const { return _lastAnswer; }
  /// Where a tape should fly to stop the agreed rescue's hazard, as the camera shows it; none
  /// when there is nothing to stop.
  std::optional<glm::vec3> AimPoint(const gb::Camera& camera);

  void LateUpdate() override;

private:
  bool PressCaption(const std::string& caption, int nextFrame);

  gb::Ref<StageRV> _stage;
  bool _releaseNext = false;
  double _seenAt = -1;
  double _helpAt = -1;
  bool _answered = false;
  int _throws = 0;
  std::string _lastAnswer;
};

}  // namespace bot
}  // namespace gluebound
