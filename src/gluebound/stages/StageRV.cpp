/*
 * Drives a rescue from the offer to the thank-you and passes each step on to the listeners found
 * beneath the stage. OnBeginTrigger shows the offer, the answer sets agreedToHelp, and
 * OnCompleteWatchingRV opens the playable part. OnComplete then works in two phases: after an
 * agreement its first call only sets pendingComplete and tells the listeners, which starts the
 * victims' thanks, and Update completes the base stage once they are done. A refusal goes through
 * the same OnComplete but finishes at once.
 */
#include "gluebound/stages/StageRV.h"

#include <algorithm>

#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/input/IInputProvider.h"
#include "gluebound/framework/input/InputManager.h"
#include "gluebound/monetization/Analytics.h"
#include "gluebound/stages/IRVStageChangeListener.h"
#include "gluebound/stages/Victim.h"
#include "gluebound/ui/RVStageView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace gluebound {

namespace {
const bool registered =
    gb::RegisterType<StageRV>("StageRV").Base<Stage>().Field("AttentionBubbles", &StageRV::AttentionBubbles);
}  // namespace

// The two lists run in parallel: the Ref at an index tells whether the component behind the raw
// interface pointer still exists, so a destroyed listener is skipped.
template <typename Call>
void StageRV::TellListeners(Call call) {
  // A listener may end the rescue from inside its call; the list itself never changes.
  for (std::size_t i = 0; i < rvStageChangeListener.size(); ++i)
    if (rvStageChangeListenerObjects[i]) call(*rvStageChangeListener[i]);
}

void StageRV::Awake() {
  Stage::Awake();
  analytics = engine().FindObjectOfType<Analytics>();
  for (Victim* victim : gameObject().GetComponentsInChildren<Victim>()) victims.emplace_back(victim);
  for (gb::Component* c : gameObject().GetComponentsInChildren<gb::Component>())
    if (auto* listener = dynamic_cast<IRVStageChangeListener*>(c)) {
      // Both lists grow together, which keeps their indices matched for TellListeners. Victims are
      // listeners too, so they are found here as well.
      rvStageChangeListenerObjects.emplace_back(c);
      rvStageChangeListener.push_back(listener);
    }
  gameController = engine().FindObjectOfTypePreferActive<GameController>();
  ShowHints(false);
}

std::string StageRV::Missing() const {
  // Also true for an empty list, so a stage that never had a victim and one whose victims are all
  // gone give the same answer.
  if (std::none_of(victims.begin(), victims.end(), [](const gb::Ref<Victim>& v) { return bool(v); }))
    return "no Victim beneath it";
  return MissingHazard();
}

int StageRV::Level() const {
  const GameController* controller = gameController.Get();
  const GameModel* model = controller ? controller->GameModel() : nullptr;
  // Level 0 stands for a missing controller or model in the analytics calls.
  return model ? model->Level : 0;
}

void StageRV::ShowHints(bool show) {
  _hintsShown = show;
  for (const gb::Ref<gb::GameObject>& hint : AttentionBubbles)
    if (hint) hint->SetActive(show);
}

void StageRV::OnBeginTrigger() {
  if (const std::string missing = Missing(); !missing.empty()) {
    gb::Log::Error("StageRV '" + name() + "': " + missing + "; the rescue is refused as it begins");
    // Begins first, then refuses: with agreedToHelp false, OnComplete takes its immediate branch.
    // Listeners hear the refusal without an OnEnterStage before it.
    Begin();
    PlayerRefusedToHelp();
    return;
  }
  Begin();
  if (RVStageView* view = engine().FindObjectOfType<RVStageView>(/*includeInactive=*/true))
    view->Show(this);
  else
    gb::Log::Error("StageRV '" + name() + "': no RVStageView in the scenes; nobody can answer the offer");
  TellListeners([this](IRVStageChangeListener& l) { l.OnEnterStage(this); });
}

bool StageRV::VictimsDone() const {
  // A victim whose object is gone has nobody left to thank.
  return std::all_of(victims.begin(), victims.end(), [](const gb::Ref<Victim>& v) { return !v || v->AllDone(); });
}

bool StageRV::CheckComplete() const { return Stage::CheckComplete() && VictimsDone(); }

void StageRV::PlayerAgreedToHelp() {
  agreedToHelp = true;
  TellListeners([this](IRVStageChangeListener& l) { l.OnPlayerAgreedToHelp(this); });
}

void StageRV::PlayerRefusedToHelp() {
  // Must be cleared before OnComplete, which would otherwise wait for thanks from victims nobody
  // helped.
  agreedToHelp = false;
  TellListeners([this](IRVStageChangeListener& l) { l.OnPlayerRefusedToHelp(this); });
  OnComplete();
}

void StageRV::OnBeginWatchingRV() {
  TellListeners([](IRVStageChangeListener& l) { l.OnBeginWatchingRV(); });
}

void StageRV::OnCompleteWatchingRV() {
  active = true;
  TellListeners([](IRVStageChangeListener& l) { l.OnCompleteWatchingRV(); });
  // The ad step counts as over either way, but hints and the start event need an agreement, so
  // PlayerAgreedToHelp has to come before this call.
  if (!agreedToHelp) return;
  attentionBubblesShowTime = engine().time().timeSinceLevelLoad();
  ShowHints(true);
  if (Analytics* a = analytics.Get()) a->LevelStartedRv(Level());
}

void StageRV::OnComplete() {
  // A completed rescue is over: a late snap or a second refusal tells nobody again.
  if (IsComplete()) return;
  // After an agreement the first call goes to the else branch and leaves the stage open; a further
  // call while pending completes it without waiting for the victims.
  if (!agreedToHelp || pendingComplete) {
    Stage::OnComplete();
  } else {
    pendingComplete = true;
    if (Analytics* a = analytics.Get()) a->LevelCompletedRv(Level());
  }
  TellListeners([this](IRVStageChangeListener& l) { l.OnStageComplete(this); });
}

void StageRV::Update() {
  // The thank-you is over: complete as a plain stage does, without telling the victims again.
  if (!IsComplete() && pendingComplete && VictimsDone()) Stage::OnComplete();
  // With hints shown at 12.0 s, a release at 12.6 s is ignored and one at 13.2 s hides them, so
  // the release that closed the offer does not take them away.
  if (_hintsShown && active && engine().time().timeSinceLevelLoad() - attentionBubblesShowTime > kHintsMinSeconds &&
      InputManager::Of(engine()).Provider().GetMouseButtonUp(0))
    ShowHints(false);
}

void StageRV::OnFail() {
  if (Analytics* a = analytics.Get()) a->LevelFailedRv(Level());
}

std::optional<glm::vec3> StageRV::GetLookPoint() const {
  // Enemies come first; without a look point from them, the centre of the victims still present is
  // used.
  if (std::optional<glm::vec3> enemies = Stage::GetLookPoint()) return enemies;
  std::vector<const gb::Transform*> at;
  for (const gb::Ref<Victim>& v : victims)
    if (v) at.push_back(&v->transform());
  if (at.empty()) return std::nullopt;
  return GetCentroid(at);
}

}  // namespace gluebound
