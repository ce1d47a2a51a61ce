#pragma once

#include <string>

#include "gluebound/ui/ProtoUIFontOptions.h"
#include "gluebound/ui/TutorialType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/reflect/WiredCall.h"

namespace gb {
class MaterialAsset;
class ParticleSystem;
}  // namespace gb

namespace gluebound {

class CoinCounter;
class LevelProgress;
class ScreenFail;
class ScreenSuccess;
class ScreenTutorialSlide;
class ScreenTutorialSwerve;
class ScreenTutorialSwipe;
class SimpleMessage;

/// The screen kit: one object with its screens below it (level completed, level failed, three
/// tutorial hints), a coin counter, a level progress bar, confetti and a message line. Code
/// reaches it through `Instance()` and shows and hides its parts; the result screens' buttons
/// run `onNextLevelEvent` and `onRestartLevelEvent`. At creation it finds its parts (inactive ones
/// too), hides the screens, shows the counter and the bar as `useCoins` and `useProgress` say and
/// gives the confetti `confettiMaterial`. Registered as "ProtoUIManager".
class ProtoUIManager : public gb::Component {
public:
  gb::MaterialAsset* confettiMaterial = nullptr;  ///< every confetti particle system wears it; none keeps theirs
  gb::WiredEvent onNextLevelEvent;
  gb::WiredEvent onRestartLevelEvent;
  bool useCoins = true;
  bool useProgress = true;
  bool useConfetti = true;  ///< confetti with the level-completed screen
  ProtoUIFontOptions defaultMessageOptions;

  /// The manager of the current engine's scenes: the one found before, else the first in the
  /// loaded scenes. Without one it logs an error and answers null.
  static ProtoUIManager* Instance();

  CoinCounter* Coins() const { return _coinCounter.Get(); }
  LevelProgress* Progress() const { return _levelProgress.Get(); }

  /// Hides the tutorials and shows the one of `type`; an unknown type logs an error and changes
  /// nothing.
  void ShowTutorial(TutorialType type);
  void HideTutorial();

  /// Moves the confetti onto the main camera (keeping its local placement) and plays it; without
  /// a main camera it plays where it is.
  void Confetti();

  void ShowLevelCompletedScreen(int level);
  void ShowLevelFailedScreen(const std::string& reason);
  void HideLevelResultScreen();
  void NextButtonHit();
  void RestartButtonHit();

  /// The message line; a duration of 0 or less keeps the message until `HideMessage`. The
  /// defaults: no duration (-1), alignment 0.5 (the middle), `defaultMessageOptions`.
  void ShowMessage(const std::string& message);
  void ShowMessage(const std::string& message, float duration);
  void ShowMessage(const std::string& message, float duration, float verticalAlignment);
  void ShowMessage(const std::string& message, float duration, float verticalAlignment,
                   const ProtoUIFontOptions& options);
  void ShowMessage(const std::string& message, const ProtoUIFontOptions& options);
  void ShowMessage(const std::string& message, float verticalAlignment, const ProtoUIFontOptions& options);
  void HideMessage();

  /// Shows or hides the counter and the bar as `useCoins` and `useProgress` say (at creation, and
  /// after code changes the flags).
  void ApplyUseFlags();

  void Awake() override;

  ScreenSuccess* successScreen() const { return _successScreen.Get(); }
  ScreenFail* failScreen() const { return _failScreen.Get(); }
  gb::ParticleSystem* confetti() const { return _confetti.Get(); }
  SimpleMessage* message() const { return _message.Get(); }

private:
  gb::Ref<ScreenFail> _failScreen;
  gb::Ref<ScreenSuccess> _successScreen;
  gb::Ref<ScreenTutorialSlide> _slideTutorial;
  gb::Ref<ScreenTutorialSwipe> _swipeTutorial;
  gb::Ref<ScreenTutorialSwerve> _swerveTutorial;
  gb::Ref<CoinCounter> _coinCounter;
  gb::Ref<LevelProgress> _levelProgress;
  gb::Ref<gb::ParticleSystem> _confetti;
  gb::Ref<SimpleMessage> _message;
  gb::ScopedSubscription<> _nextClicked;
  gb::ScopedSubscription<> _restartClicked;

  static inline gb::Ref<ProtoUIManager> _instance;
};

}  // namespace gluebound
