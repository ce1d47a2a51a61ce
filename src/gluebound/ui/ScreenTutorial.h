#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "gluebound/ui/ScreenBase.h"
#include "platform/core/Ref.h"

namespace gb {
class UiRect;
class UiText;
}  // namespace gb

namespace gluebound {

/// What the three tutorial screens share: a hint text and a hand (`target`) that moves on the
/// canvas while the screen is shown. When first enabled the screen writes `message` into
/// `tutorialText` and takes the hand's start; each frame it places the hand at `HandAt(time)`,
/// an offset in canvas units from that start.
class ScreenTutorial : public ScreenBase {
public:
  gb::Ref<gb::UiText> tutorialText;
  gb::Ref<gb::UiRect> target;
  std::string message;

  ~ScreenTutorial() override = 0;

  void OnEnable() override;
  void Update() override;

protected:
  /// Where the hand goes this frame, given the game time since start and this frame's time.
  virtual glm::vec2 HandAt(float time, float deltaTime) = 0;
  /// Called once, when first enabled, with the hand's start.
  virtual void Begin(glm::vec2& start) { (void)start; }

  glm::vec2 _start{0.0f};

private:
  bool _begun = false;
};

}  // namespace gluebound
