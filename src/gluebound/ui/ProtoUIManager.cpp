/*
 * Passes calls from game code on to the screens, counters, confetti and message line below one
 * object. `Awake` collects these parts into references, and later calls test the reference they
 * need, so a kit without some part skips it silently. Before `Awake` the references are empty and
 * show or hide calls have no effect. Clicks on the result screens travel the other way, through
 * subscriptions to the two button methods, which hide the screens and then run the wired events.
 */
#include "gluebound/ui/ProtoUIManager.h"

#include <string>

#include "gluebound/shop/CoinCounter.h"
#include "gluebound/ui/LevelProgress.h"
#include "gluebound/ui/ScreenFail.h"
#include "gluebound/ui/ScreenSuccess.h"
#include "gluebound/ui/ScreenTutorialSlide.h"
#include "gluebound/ui/ScreenTutorialSwerve.h"
#include "gluebound/ui/ScreenTutorialSwipe.h"
#include "gluebound/ui/SimpleMessage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UiButton.h"

namespace gluebound {

namespace {
const bool registeredOptions = gb::RegisterType<ProtoUIFontOptions>("ProtoUIFontOptions")
                                   .Field("size", &ProtoUIFontOptions::size, 0.0, 10000.0)
                                   .Field("color", &ProtoUIFontOptions::color);

const bool registered = gb::RegisterType<ProtoUIManager>("ProtoUIManager")
                            .Field("confettiMaterial", &ProtoUIManager::confettiMaterial)
                            .Field("onNextLevelEvent", &ProtoUIManager::onNextLevelEvent)
                            .Field("onRestartLevelEvent", &ProtoUIManager::onRestartLevelEvent)
                            .Field("useCoins", &ProtoUIManager::useCoins)
                            .Field("useProgress", &ProtoUIManager::useProgress)
                            .Field("useConfetti", &ProtoUIManager::useConfetti)
                            .Field("defaultMessageOptions", &ProtoUIManager::defaultMessageOptions)
                            .Operation("NextButtonHit", &ProtoUIManager::NextButtonHit)
                            .Operation("RestartButtonHit", &ProtoUIManager::RestartButtonHit)
                            .Operation("HideTutorial", &ProtoUIManager::HideTutorial)
                            .Operation("HideLevelResultScreen", &ProtoUIManager::HideLevelResultScreen)
                            .Operation("HideMessage", &ProtoUIManager::HideMessage)
                            .Operation("Confetti", &ProtoUIManager::Confetti);

constexpr float kNoDuration = -1;
constexpr float kMiddle = 0.5f;

// Accepts any part type with a `Hide` method; an empty reference is skipped.
template <typename T>
void HideIf(const gb::Ref<T>& screen) {
  if (T* s = screen.Get()) s->Hide();
}
}  // namespace

ProtoUIManager* ProtoUIManager::Instance() {
  gb::Engine& engine = gb::Engine::Current();
  // The cached manager is static and so shared by all engines in the process; comparing engines
  // keeps one engine from getting another's manager. If the search below finds nothing the cache
  // stays empty, so the next call searches again and logs again.
  if (ProtoUIManager* known = _instance.Get(); known && &known->engine() == &engine) return known;
  _instance = engine.FindObjectOfType<ProtoUIManager>();
  if (!_instance) gb::Log::Error("You need to place 'ProtoUIManager' prefab into scene");
  return _instance.Get();
}

void ProtoUIManager::Awake() {
  gb::GameObject& self = gameObject();
  _failScreen = self.GetComponentInChildren<ScreenFail>(true);
  _successScreen = self.GetComponentInChildren<ScreenSuccess>(true);
  _slideTutorial = self.GetComponentInChildren<ScreenTutorialSlide>(true);
  _swipeTutorial = self.GetComponentInChildren<ScreenTutorialSwipe>(true);
  _swerveTutorial = self.GetComponentInChildren<ScreenTutorialSwerve>(true);
  _coinCounter = self.GetComponentInChildren<CoinCounter>(true);
  _levelProgress = self.GetComponentInChildren<LevelProgress>(true);
  _confetti = self.GetComponentInChildren<gb::ParticleSystem>(true);
  _message = self.GetComponentInChildren<SimpleMessage>(true);

  // The screens are hidden whatever state they were saved in, so the kit starts with no tutorial
  // or result showing.
  HideTutorial();
  HideLevelResultScreen();
  ApplyUseFlags();
  // Without a `confettiMaterial` the particle systems keep their own materials.
  if (gb::ParticleSystem* confetti = _confetti.Get(); confetti && confettiMaterial) {
    for (gb::ParticleSystem* particles : confetti->gameObject().GetComponentsInChildren<gb::ParticleSystem>(true))
      particles->material = confettiMaterial->material();
  }
  // The handler captures `this`, so its subscription is held in a member and does not outlive the
  // manager. A success screen without a button is still usable: `NextButtonHit` can be called
  // directly.
  if (ScreenSuccess* success = _successScreen.Get(); success && success->nextButton)
    _nextClicked = success->nextButton->onClick.SubscribeScoped([this] { NextButtonHit(); });
  if (ScreenFail* fail = _failScreen.Get(); fail && fail->restartButton)
    _restartClicked = fail->restartButton->onClick.SubscribeScoped([this] { RestartButtonHit(); });
}

// Only the objects are switched; the references stay, so `Coins()` and `Progress()` still answer
// while their parts are hidden.
void ProtoUIManager::ApplyUseFlags() {
  if (CoinCounter* coins = _coinCounter.Get()) coins->gameObject().SetActive(useCoins);
  if (LevelProgress* progress = _levelProgress.Get()) progress->gameObject().SetActive(useProgress);
}

void ProtoUIManager::ShowTutorial(TutorialType type) {
  // The screen is picked before anything is hidden, so that an unknown type, such as 3 cast to the
  // enum, can return with the current tutorial still up. A known type whose screen is absent from
  // the kit still hides the others and shows nothing.
  ScreenBase* shown = nullptr;
  switch (type) {
    case TutorialType::Slide: shown = _slideTutorial.Get(); break;
    case TutorialType::Swerve: shown = _swerveTutorial.Get(); break;
    case TutorialType::Swipe: shown = _swipeTutorial.Get(); break;
    default:
      gb::Log::Error("ShowTutorial: type " + std::to_string(static_cast<int>(type)) +
                     " is out of range (Slide 0, Swerve 1, Swipe 2)");
      return;
  }
  HideTutorial();
  if (shown) shown->Show();
}

void ProtoUIManager::HideTutorial() {
  HideIf(_slideTutorial);
  HideIf(_swipeTutorial);
  HideIf(_swerveTutorial);
}

// Does not look at `useConfetti`: that flag only governs the level-completed screen, and a direct
// call plays regardless.
void ProtoUIManager::Confetti() {
  gb::ParticleSystem* confetti = _confetti.Get();
  if (!confetti) return;
  // Attaching on each call follows whichever camera is main at that moment. Afterwards the
  // confetti is no longer below the manager, so it has to be reached through `_confetti` and not
  // by searching the children again.
  if (gb::Camera* camera = gb::Camera::main(engine()))
    confetti->transform().SetParent(&camera->transform(), /*worldPositionStays=*/false);
  for (gb::ParticleSystem* particles : confetti->gameObject().GetComponentsInChildren<gb::ParticleSystem>(true))
    particles->Play();
}

void ProtoUIManager::ShowLevelCompletedScreen(int level) {
  // Clears a failed screen that may still be up, so the two results do not overlap.
  HideLevelResultScreen();
  if (ScreenSuccess* success = _successScreen.Get()) success->Show(level);
  if (useConfetti) Confetti();
}

void ProtoUIManager::ShowLevelFailedScreen(const std::string& reason) {
  HideLevelResultScreen();
  if (ScreenFail* fail = _failScreen.Get()) fail->Show(reason);
}

void ProtoUIManager::HideLevelResultScreen() {
  HideIf(_successScreen);
  HideIf(_failScreen);
}

// Hiding comes before the event so that a handler which shows a new result screen keeps it; in the
// reverse order the hide would close that screen at once.
void ProtoUIManager::NextButtonHit() {
  HideLevelResultScreen();
  gb::InvokeAll(onNextLevelEvent);
}

// Keeps the same order as `NextButtonHit`, for the same reason.
void ProtoUIManager::RestartButtonHit() {
  HideLevelResultScreen();
  gb::InvokeAll(onRestartLevelEvent);
}

void ProtoUIManager::ShowMessage(const std::string& message) {
  ShowMessage(message, kNoDuration, kMiddle, defaultMessageOptions);
}

void ProtoUIManager::ShowMessage(const std::string& message, float duration) {
  ShowMessage(message, duration, kMiddle, defaultMessageOptions);
}

void ProtoUIManager::ShowMessage(const std::string& message, float duration, float verticalAlignment) {
  ShowMessage(message, duration, verticalAlignment, defaultMessageOptions);
}

// The other overloads end here after filling in their defaults. Without a message line in the kit
// the message is dropped.
void ProtoUIManager::ShowMessage(const std::string& message, float duration, float verticalAlignment,
                                 const ProtoUIFontOptions& options) {
  if (SimpleMessage* line = _message.Get()) line->Show(message, duration, verticalAlignment, options);
}

void ProtoUIManager::ShowMessage(const std::string& message, const ProtoUIFontOptions& options) {
  ShowMessage(message, kNoDuration, kMiddle, options);
}

// The float is the alignment here, while in the two-argument form it is the duration:
// `ShowMessage("Go", 0.8f)` shows the text for 0.8 seconds, but adding options after 0.8f places
// it at alignment 0.8 and keeps it until hidden.
void ProtoUIManager::ShowMessage(const std::string& message, float verticalAlignment,
                                 const ProtoUIFontOptions& options) {
  ShowMessage(message, kNoDuration, verticalAlignment, options);
}

void ProtoUIManager::HideMessage() {
  if (SimpleMessage* line = _message.Get()) line->Hide();
}

}  // namespace gluebound
