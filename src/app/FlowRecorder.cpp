/*
 * Keeps a frame-stamped log of a run's state changes, level activations and ad results, and turns
 * it into JSON on request. Awake looks up the game's objects and subscribes to their events, whose
 * callbacks append to the lists; level activations have no event here and are found by comparing
 * the loader's scene in LateUpdate. Everything hangs on the game model: it must exist when Awake
 * runs, and once OnDestroy has dropped it ToJson yields null, so the log has to be read before
 * that.
 */
#include "app/FlowRecorder.h"

#include <vector>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/levels/HyperLoader.h"
#include "gluebound/monetization/HyperRewarded.h"
#include "gluebound/monetization/Rewarded.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/publisher/PublisherAds.h"

namespace gluebound {

namespace {

// Position of `entry` in the loader's play order, or -1.
int PlayOrderPosition(const HyperLoader& loader, const SceneWrapper& entry) {
  // The result indexes the play order, not `Levels`: with an order of {2, 0, 1}, an entry equal to
  // `Levels[0]` gives 1. Of equal entries the first in play order wins.
  const std::vector<std::size_t> ordered = loader.PlayOrder();
  for (std::size_t position = 0; position < ordered.size(); ++position)
    if (loader.Levels[ordered[position]] == entry) return static_cast<int>(position);
  return -1;
}

}  // namespace

void FlowRecorder::Awake() {
  gb::Engine& e = engine();
  const GameController* controller = e.FindObjectOfType<GameController>();
  _loader = e.FindObjectOfType<HyperLoader>();
  _gateway = e.FindObjectOfType<Rewarded>();
  _front = e.FindObjectOfType<HyperRewarded>();
  _model = controller ? controller->GameModel() : nullptr;
  // Without a model nothing is subscribed; LateUpdate still notes activations, but ToJson will not
  // report them.
  if (!_model) return;

  // The SDK and the gateway may outlive this component (the engine tears down without hooks).
  gb::Ref<FlowRecorder> self(this);
  _stateSubscription = _model->StateChangedEvent.SubscribeScoped([self] {
    if (self)
      self->stateChanges.push_back(
          {self->engine().time().frameCount, self->_model->State, self->_model->Level});
  });
  if (Rewarded* gateway = _gateway.Get()) {
    _rewardedSubscription = gateway->RewardedShownEvent.SubscribeScoped([self](bool shown) {
      if (!self) return;
      // The event carries only the shown flag, so reason and level are whatever the front holds at
      // that moment; without a front they are an empty string and 0.
      const HyperRewarded* front = self->_front.Get();
      self->rewarded.push_back({self->engine().time().frameCount, shown,
                                front ? front->lastReason : std::string(), front ? front->lastLevel : 0});
    });
  }
  gb::PublisherAds& sdk = engine().platform().ads();
  // Both interstitial events share this, with `closed` telling them apart. State and level are
  // read from the model when the event arrives, not when the ad was opened.
  auto noteInterstitial = [self](const gb::AdInfo& info, bool closed) {
    if (!self) return;
    self->interstitials.push_back(
        {self->engine().time().frameCount, info.showId, closed, self->_model->State, self->_model->Level});
  };
  _interstitialClosed = sdk.OnInterstitialClosed.SubscribeScoped(
      [noteInterstitial](const gb::AdInfo& info) { noteInterstitial(info, true); });
  _interstitialFailed = sdk.OnInterstitialShowFailed.SubscribeScoped(
      [noteInterstitial](const gb::AdError&, const gb::AdInfo& info) { noteInterstitial(info, false); });
}

// The loader makes a level active right after the frame's updates, so this sees it in that frame.
void FlowRecorder::LateUpdate() {
  const HyperLoader* loader = _loader.Get();
  // Only a change counts. Scene A, then none, then A again gives two entries, because the gap is
  // remembered although it is not listed; a scene swapped out and back between two calls goes
  // unnoticed.
  if (!loader || loader->loadedLevelScene == _activeLevel) return;
  _activeLevel = loader->loadedLevelScene;
  if (!_activeLevel) return;
  levelActivations.push_back({engine().time().frameCount, _activeLevel->name(), _activeLevel->buildIndex()});
}

void FlowRecorder::OnDestroy() {
  // The subscriptions go before the model, since the state and interstitial callbacks use `_model`
  // without testing it.
  _stateSubscription.Reset();
  _rewardedSubscription.Reset();
  _interstitialClosed.Reset();
  _interstitialFailed.Reset();
  _model = nullptr;
}

nlohmann::json FlowRecorder::ToJson() const {
  // The null tells the caller to leave the game section out of its report, as opposed to an object
  // with empty lists.
  if (!_model) return nullptr;
  nlohmann::json game;
  game["state"] = std::string(ToString(_model->State));
  game["level"] = _model->Level;
  game["money"] = _model->Money;
  game["bestScore"] = _model->BestScore;
  game["settings"] = {{"sound", _model->SoundEnabled}, {"vibration", _model->VibrationEnabled}};

  // Stays null without a loader or a current level. A current level outside the play order is
  // still written, with position -1.
  nlohmann::json entry = nullptr;
  if (const HyperLoader* loader = _loader.Get(); loader && loader->CurrentLevel) {
    const SceneWrapper& current = *loader->CurrentLevel;
    entry = {{"scene", current.scene},
             {"buildIndex", current.ix},
             {"position", PlayOrderPosition(*loader, current)},
             {"world", current.world},
             {"levelCounter", loader->loadedLevel}};
  }
  game["levelEntry"] = std::move(entry);

  nlohmann::json states = nlohmann::json::array();
  // These are the values at each change, whereas `state` and `level` above are those at the time
  // of this call.
  for (const StateChange& c : stateChanges)
    states.push_back({{"frame", c.frame}, {"state", std::string(ToString(c.state))}, {"level", c.level}});
  game["stateChanges"] = std::move(states);

  nlohmann::json activations = nlohmann::json::array();
  for (const LevelActivation& a : levelActivations)
    activations.push_back({{"frame", a.frame}, {"scene", a.scene}, {"buildIndex", a.buildIndex}});
  game["levelActivations"] = std::move(activations);

  nlohmann::json ads = nlohmann::json::array();
  for (const Interstitial& i : interstitials)
    ads.push_back({{"frame", i.frame},
                   {"showId", i.showId},
                   {"result", i.closed ? "closed" : "failed"},
                   {"state", std::string(ToString(i.state))},
                   {"level", i.level}});
  game["interstitials"] = std::move(ads);

  nlohmann::json results = nlohmann::json::array();
  for (const RewardedResult& r : rewarded)
    results.push_back({{"frame", r.frame}, {"shown", r.shown}, {"reason", r.reason}, {"level", r.level}});
  game["rewarded"] = std::move(results);
  return game;
}

}  // namespace gluebound
