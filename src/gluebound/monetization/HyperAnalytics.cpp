/*
 * Watches the game model and reports level starts, wins and losses to the analytics facade. Awake
 * tries to subscribe and Start tries once more, for a model that turns up in between. After that
 * each state change runs OnStateChanged, which reads the state and level from the model itself, as
 * the event carries no data.
 */
#include "gluebound/monetization/HyperAnalytics.h"

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "gluebound/monetization/Analytics.h"
#include "gluebound/monetization/DevelopmentSwitch.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<HyperAnalytics>("HyperAnalytics")
                            .Field("Debug", &HyperAnalytics::Debug)
                            .Field("Analytics", &HyperAnalytics::Analytics);

}  // namespace

void HyperAnalytics::Awake() {
  // Stored back in the field because Start reads Debug again and must see the same decision.
  Debug = DevelopmentSwitch(engine().platform(), Debug, "HyperAnalytics.Debug");
  if (!Debug) Subscribe();
}

void HyperAnalytics::Start() {
  if (Debug || _subscribedTo) return;
  Subscribe();
  if (!_subscribedTo) gb::Log::Warning("HyperAnalytics: no game model found; level events are not reported");
}

void HyperAnalytics::Subscribe() {
  if (!gameModel)
    if (const GameModelSource* source = GameModelSource::Find(gameObject().engine())) gameModel = source->GameModel();
  if (!gameModel) return;
  // The model is an asset that outlives this component; the subscription ends with it, and the
  // handle keeps a state change between OnDestroy and then harmless.
  gb::Ref<HyperAnalytics> self(this);
  _subscription = gameModel->StateChangedEvent.SubscribeScoped([self] {
    if (self) self->OnStateChanged();
  });
  _subscribedTo = gameModel;
}

void HyperAnalytics::OnDestroy() {
  _subscription.Reset();
  _subscribedTo = nullptr;
}

void HyperAnalytics::OnStateChanged() {
  // Searched for on demand, so the facade may appear later than this component; until then state
  // changes go unreported. The qualified name is needed because the member Analytics hides the
  // class.
  if (!Analytics) Analytics = gameObject().engine().FindObjectOfType<gluebound::Analytics>();
  gluebound::Analytics* facade = Analytics.Get();
  const GameModel* model = _subscribedTo.Get();
  if (!facade || !model) return;
  switch (model->State) {
    case GameState::Game: facade->LevelStarted(model->Level); break;
    // After a win on level 5 the model holds 6, so 6 - 1 = 5 is reported.
    case GameState::LevelCompleted: facade->LevelCompleted(model->Level - 1); break;
    case GameState::LevelFailed: facade->LevelFailed(model->Level); break;
    default: break;
  }
}

}  // namespace gluebound
