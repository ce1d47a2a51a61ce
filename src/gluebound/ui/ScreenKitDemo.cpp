/*
 * Drives a looping demonstration of the screen kit as a single coroutine. Start, NextLevel and
 * RestartLevel all lead to Restart, which stops the running show and begins a new one, so two
 * shows never drive the same widgets together. The level and the coin total live in the component,
 * not in the coroutine, so both carry over from pass to pass and through a restart.
 */
#include "gluebound/ui/ScreenKitDemo.h"

#include <iterator>
#include <string>

#include "gluebound/shop/CoinCounter.h"
#include "gluebound/ui/LevelProgress.h"
#include "gluebound/ui/ProtoUIManager.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<ScreenKitDemo>("ScreenKitDemo")
                            .Field("stepSeconds", &ScreenKitDemo::stepSeconds, 0.05, 3600.0)
                            .Field("level", &ScreenKitDemo::level, 0.0, 1e6)
                            .Field("coinsPerStep", &ScreenKitDemo::coinsPerStep, 0.0, 1e6)
                            .Operation("NextLevel", &ScreenKitDemo::NextLevel)
                            .Operation("RestartLevel", &ScreenKitDemo::RestartLevel);

// The order here is the order on screen, and the length sets the size of the progress steps.
const TutorialType kTutorials[] = {TutorialType::Slide, TutorialType::Swerve, TutorialType::Swipe};
}  // namespace

void ScreenKitDemo::Start() { Restart(); }

void ScreenKitDemo::NextLevel() {
  ++level;
  Restart();
}

void ScreenKitDemo::RestartLevel() { Restart(); }

void ScreenKitDemo::Restart() {
  // Stopped before the manager check, so an old show ends even when no new one can start.
  StopRoutine(_show);
  if (!ProtoUIManager::Instance()) return;
  _show = StartRoutine(Show());
}

gb::Routine ScreenKitDemo::Show() {
  while (true) {
    // Looked up at every step: the manager may go with its scene while the show runs.
    ProtoUIManager* kit = ProtoUIManager::Instance();
    if (!kit) co_return;
    kit->HideLevelResultScreen();
    if (LevelProgress* progress = kit->Progress()) {
      progress->SetLevel(level);
      progress->SetProgress01(0, true);
    }
    if (CoinCounter* coins = kit->Coins()) coins->SetValue(_coins);
    // No wait follows, so the message is up together with the first hint.
    kit->ShowMessage("Get ready!", stepSeconds, 0.25f);

    const int steps = static_cast<int>(std::size(kTutorials));
    for (int i = 0; i < steps; ++i) {
      kit = ProtoUIManager::Instance();
      if (!kit) co_return;
      kit->ShowTutorial(kTutorials[i]);
      // With three hints the bar goes to 1/3, 2/3 and 1; the cast keeps the division out of
      // integers.
      if (LevelProgress* progress = kit->Progress()) progress->SetProgress01(static_cast<float>(i + 1) / steps, false);
      _coins += static_cast<float>(coinsPerStep);
      if (CoinCounter* coins = kit->Coins()) coins->SetValue(_coins, true);
      co_await gb::WaitForSeconds{stepSeconds};
    }

    kit = ProtoUIManager::Instance();
    if (!kit) co_return;
    kit->HideTutorial();
    kit->ShowLevelCompletedScreen(level);
    co_await gb::WaitForSeconds{stepSeconds};

    kit = ProtoUIManager::Instance();
    if (!kit) co_return;
    kit->ShowLevelFailedScreen("Out of tape!");
    kit->ShowMessage("Tap RESTART or wait", stepSeconds, 0.85f, ProtoUIFontOptions(gb::Color{1, 0.85f, 0.3f, 1}, 56));
    co_await gb::WaitForSeconds{stepSeconds};
    // Raised only after the failed screen's wait, so a restart during that wait repeats the same
    // level.
    ++level;
  }
}

}  // namespace gluebound
