#include "gluebound/flow/GameController.h"

#include <functional>
#include <string>

#include "gluebound/flow/GameFlow.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/flow/GlobalsModel.h"
#include "gluebound/framework/helpers/IntEx.h"
#include "gluebound/framework/levels/HyperLoader.h"
#include "gluebound/framework/remote/DVR.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "gluebound/framework/core/AdResultWait.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/publisher/PublisherAds.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<GameController>("GameController")
                            .Field("gameModel", &GameController::gameModel)
                            .Field("globals", &GameController::globals);

}  // namespace

// Defaulted here because the header only forward-declares GameModel and GlobalsModel, and
// destroying the two unique_ptr members needs the complete types.
GameController::GameController() = default;
GameController::~GameController() = default;

// Without a model this reports false, as it does before Awake when the scene sets none.
bool GameController::VibrationEnabled() const { return gameModel && gameModel->VibrationEnabled; }

// --- start-up --------------------------------------------------------------------------------------

void GameController::Awake() {
  if (!gameModel) {
    gb::Log::Error("GameController: no gameModel asset is set; a default model (GameModel.save) stands in");
    _ownModel = std::make_unique<::gluebound::GameModel>();
    _ownModel->SetName("GameModel");
    gameModel = _ownModel.get();
  }
  if (!globals) {
    gb::Log::Warning("GameController: no globals asset is set; the default economy constants apply");
    _ownGlobals = std::make_unique<GlobalsModel>();
    _ownGlobals->SetName("GlobalsModel");
    globals = _ownGlobals.get();
  }
  SaveMeEx::LoadMe(*gameModel);

  LevelLoader = engine().FindObjectOfTypePreferActive<HyperLoader>();
  HyperRewarded = engine().FindObjectOfTypePreferActive<IInterstitialFront>();
  Rewarded = engine().FindObjectOfTypePreferActive<IAdGateway>();
  if (!LevelLoader) gb::Log::Error("GameController: no HyperLoader in the loaded scenes; no level can load");
  if (!Rewarded)
    gb::Log::Warning("GameController: no Rewarded gateway in the loaded scenes; no interstitials");
  if (!HyperRewarded)
    gb::Log::Warning("GameController: no HyperRewarded in the loaded scenes; no interstitials");

  gb::PublisherAds& ads = engine().platform().ads();
  gb::Ref<GameController> self(this);
  _bannerSubscription = ads.OnBannerLoaded.SubscribeScoped([self](const gb::AdInfo&) {
    if (self) self->ShowBannerIfAllowed();
  });
  ads.LoadBanner(gb::BannerSize::Banner, gb::BannerPosition::Bottom, "", gb::Color{0, 0, 0, 0});
}

void GameController::Start() {
  // The remap has to precede LoadGame, which looks its level up in the loader's list.
  if (LevelLoader) LevelLoader->TryBuildLevelsFromRemoteJson();
  LoadGame();
}

void GameController::OnDestroy() {
  _bannerSubscription.Reset();
}

// Called both when a banner loads and at the start menu, because either can come first. Without a
// gateway no banner is shown.
void GameController::ShowBannerIfAllowed() {
  if (Rewarded && Rewarded->AdsEnabled() && DVR::AD_BANNER()) engine().platform().ads().ShowBanner();
}

// --- states ------------------------------------------------------------------------------------------

void GameController::LoadGame() {
  // Only a load under way forbids another; it is dropped without a word, so a double tap loads once.
  if (!GameFlow::Allows(gameModel->State, FlowRequest::LoadLevel)) return;
  if (!CanStartLoad("LoadGame")) return;
  const int level = gameModel->Level;
  // Looked up before the model moves, so a missing entry leaves the state as it was instead of
  // stuck in Loading.
  if (!LevelLoader->findSceneByLevelIx(level)) {
    gb::Log::Error("GameController: the level list has no entry for level " + std::to_string(level));
    return;
  }
  gameModel->LoadLevel();
  if (!LevelLoader->LoadLevel(level, StartMenuWhenLoaded()))
    gb::Log::Error("GameController: the loader refused level " + std::to_string(level));
}

// A later RestartLevel loads the scene of Level, not the one chosen by ix.
void GameController::LoadGame(int ix) {
  if (!GameFlow::Allows(gameModel->State, FlowRequest::LoadLevel)) return;
  if (!CanStartLoad("LoadGame(ix)")) return;
  if (!LevelLoader->FindEntryByBuildIndex(ix)) {
    gb::Log::Error("GameController: no level entry loads build index " + std::to_string(ix) + "; ignored");
    return;
  }
  gameModel->LoadLevel();
  if (!LevelLoader->LoadLevelByBuildIndex(ix, StartMenuWhenLoaded()))
    gb::Log::Error("GameController: the loader refused build index " + std::to_string(ix));
}

// Loading is entered only when the loader will take the request: a refused request would leave the
// model in Loading for good, and every later load is dropped while it is.
bool GameController::CanStartLoad(const char* request) const {
  if (!LevelLoader) {
    gb::Log::Error(std::string("GameController: ") + request + " without a level loader");
    return false;
  }
  if (LevelLoader->InProcess) {
    gb::Log::Error(std::string("GameController: ") + request +
                   " ignored: the loader is busy with another load");
    return false;
  }
  return true;
}

std::function<void()> GameController::StartMenuWhenLoaded() {
  gb::Ref<GameController> self(this);
  return [self] {
    if (self) self->StartMenu();
  };
}

void GameController::StartMenu() {
  // The model accepts this move only from Loading and Shop; the banner check runs either way.
  gameModel->StartMenu();
  ShowBannerIfAllowed();
}

void GameController::BeginGame() {
  gameModel->BeginGame();
}

void GameController::ItemUnlocked() {
  gameModel->Unlock();
}

void GameController::Shop() {
  gameModel->Shop();
}

// Belongs after a won finish and before the next load: FinishLevel sets LevelMul and keeps
// LevelMoney, while the load clears LevelMoney. With LevelMoney 10, WinMul 3 and LevelMul 2 it
// pays 10 x 2 x 2 = 40, which with the 20 from FinishLevel makes 60. A WinMul of 1 pays nothing
// extra.
void GameController::EndLevelReward() {
  // Pinned at each step: a pinned factor keeps the product's sign and stays past the limits, so
  // the result is exact whenever it fits an int and saturates like the balance otherwise.
  const int rewardMul = IntEx::SaturatingAdd(globals->WinMul, -1);
  gameModel->AddMoney(IntEx::SaturatingMultiply(IntEx::SaturatingMultiply(gameModel->LevelMoney, rewardMul),
                                                gameModel->LevelMul));
}

// --- flow --------------------------------------------------------------------------------------------

bool GameController::IsFlowPending() const {
  // The three tests cover different stretches: _loading the wait for an interstitial before a
  // load, _finishing the wait before a finish, and the Loading state the time from the end of the
  // load routine to the start menu. LoadGame must not ask this, as LoadRoutine calls it while
  // _loading still runs.
  return _loading.IsRunning() || _finishing.IsRunning() || gameModel->State == GameState::Loading;
}

bool GameController::RefusedWhilePending(const char* request) const {
  if (!IsFlowPending()) return false;
  gb::Log::Info(std::string("GameController: ") + request + " ignored: a level load or finish is under way");
  return true;
}

bool GameController::InterstitialAllowed() const {
  // Level counts from 0, so levels 0 and 1 are spared and 2 is the first that can show an
  // interstitial.
  return gameModel->Level >= kFirstLevelWithInterstitials && Rewarded && Rewarded->IsInterstitialAvailable();
}

void GameController::FinishLevel(bool victory, int mul) {
  if (RefusedWhilePending("FinishLevel")) return;
  // The model finishes only a level in play; an interstitial for a finish that changes nothing
  // (a second report of the same end, a finish during the start menu) would be shown for nothing.
  if (!GameFlow::Allows(gameModel->State, FlowRequest::FinishLevel)) {
    gb::Log::Info("GameController: FinishLevel ignored: no level is in play");
    return;
  }
  _finishing = StartRoutine(FinishRoutine(victory, mul));
}

// Does the same work as RestartLevel, since both load whatever Level holds. Winning level 4 has
// already made it 5, while losing leaves it at 4.
void GameController::NextLevel(bool showInterstitial) {
  if (RefusedWhilePending("NextLevel")) return;
  StartLoad(showInterstitial);
}

void GameController::RestartLevel(bool showInterstitial) {
  if (RefusedWhilePending("RestartLevel")) return;
  StartLoad(showInterstitial);
}

void GameController::Revive() {
  if (RefusedWhilePending("Revive")) return;
  // Placed after the pending check so that a second tap cannot skip another level, and before the
  // load, which reads Level.
  gameModel->IncreaseLevel();
  StartLoad(false);
}

void GameController::StartLoad(bool showInterstitial) {
  _loading = StartRoutine(LoadRoutine(showInterstitial));
}

gb::Routine GameController::FinishRoutine(bool victory, int mul) {
  // The level test sees the level before a victory increases it.
  if (!DVR::INT_AFTER() && InterstitialAllowed()) co_await InterstitialRoutine();
  // The model tests the state again, as it may have changed during the wait. Winning level 1 shows
  // no interstitial above, but Level becomes 2 here, so a following NextLevel(true) may show one.
  gameModel->FinishLevel(victory, mul);
}

gb::Routine GameController::LoadRoutine(bool showInterstitial) {
  // After a victory the level test sees the increased level.
  if (showInterstitial && InterstitialAllowed()) co_await InterstitialRoutine();
  LoadGame();
}

gb::Routine GameController::InterstitialRoutine() {
  gb::InterfaceRef<IAdGateway> gateway = Rewarded;
  if (!gateway || !HyperRewarded) co_return;
  // The subscription ends with the routine, also when the routine is stopped.
  auto shown = std::make_shared<bool>(false);
  gb::ScopedSubscription<> subscription =
      gateway->InterstitialShownEvent.SubscribeScoped([shown] { *shown = true; });
  HyperRewarded->ShowInterstitial();

  bool timedOut = false;
  const std::function<bool()> ended = [shown, gateway] { return *shown || !gateway; };
  co_await WaitForAdResult(ended, timedOut);
  if (timedOut)
    gb::Log::Warning("GameController: the interstitial did not report its end within " +
                     std::to_string(static_cast<int>(kAdResultTimeoutSeconds)) + " s; going on without it");
}

}  // namespace gluebound
