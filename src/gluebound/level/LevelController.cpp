#include "gluebound/level/LevelController.h"

#include <algorithm>
#include <cmath>

#include "gluebound/enemies/EnemyPartsLookup.h"
#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/input/IInputProvider.h"
#include "gluebound/framework/input/InputManager.h"
#include "gluebound/framework/remote/DVR.h"
#include "gluebound/player/Player.h"
#include "gluebound/stages/Stage.h"
#include "gluebound/tape/Tape.h"
#include "gluebound/ui/RVStageView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/MathEx.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneFileError.h"
#include "platform/spline/Spline.h"
#include "platform/ui/CanvasSystem.h"

namespace gluebound {

namespace {

const bool registered = gb::RegisterType<LevelController>("LevelController")
                            .Field("FinishDelay", &LevelController::FinishDelay, 0.0, 60.0)
                            .Field("TapePrefab", &LevelController::TapePrefab)
                            .References(gb::kTemplateReference)
                            .Field("visualTapeDepth", &LevelController::visualTapeDepth, 0.01, 1000.0)
                            .Field("throwTapeDepth", &LevelController::throwTapeDepth, 0.0, 1000.0);

constexpr float kRadiansToDegrees = 57.29578f;

// While the level's scene is being built, the objects after the one waking are not active yet: an
// object counts when it and each of its ancestors are meant to be active.
bool MeantActive(gb::GameObject& object) {
  for (gb::Transform* t = &object.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

template <typename T>
std::vector<T*> FindInLevel(const gb::Engine& engine) {
  // Inactive objects have to be asked for, since those later in the build are not active yet; the
  // filter then removes the ones that are switched off on purpose.
  std::vector<T*> found = engine.FindObjectsOfType<T>(/*includeInactive=*/true);
  std::erase_if(found, [](T* c) { return !MeantActive(c->gameObject()); });
  return found;
}

template <typename T>
T* FindOneInLevel(const gb::Engine& engine) {
  std::vector<T*> found = FindInLevel<T>(engine);
  return found.empty() ? nullptr : found.front();
}

}  // namespace

// --- creation --------------------------------------------------------------------------------------

void LevelController::Awake() {
  // The tape template and what it names come with the level, not with the first throw; a
  // template that fails is reported when a tape is taken from it.
  try {
    engine().assets().LoadTemplateAndAssetsOrThrow(TapePrefab);
  } catch (const gb::SceneFileError&) {
  }
  // A level without rescue stages has no offer to wait for.
  rvStageView = FindOneInLevel<RVStageView>(engine());
  EnemyPartsLookup::ClearCache();

  _player = FindOneInLevel<Player>(engine());
  if (Player* player = _player.Get())
    _playerDead = player->OnDeadEvent.SubscribeScoped([this] { OnPlayerDead(); });

  for (Stage* stage : FindInLevel<Stage>(engine())) {
    StageLink link;
    link.stage = stage;
    link.begin = stage->OnBeginEvent.SubscribeScoped([this](Stage* s) { OnStageBegin(s); });
    link.complete = stage->OnCompleteEvent.SubscribeScoped([this](Stage* s) { OnStageComplete(s); });
    _stages.push_back(std::move(link));
  }
  CheckLevel();

  if (!DVR::RR_SHADOWS())
    if (gb::Light* light = FindOneInLevel<gb::Light>(engine())) light->shadows = false;
}

void LevelController::CheckLevel() const {
  if (!_player) gb::Log::Error("LevelController: the level has no Player; nobody walks, fights or dies in it");
  if (!FindOneInLevel<gb::Spline>(engine()))
    gb::Log::Error("LevelController: the level has no path (Spline); the player cannot walk");
  if (_stages.empty()) gb::Log::Error("LevelController: the level has no Stage; play can never win it");
}

void LevelController::Start() {
  _gameController = engine().FindObjectOfTypePreferActive<GameController>();
  if (!_gameController || !_gameController->gameModel) {
    gb::Log::Error("LevelController: no GameController with a game model is loaded; no tape is taken and no "
                   "end is reported");
    return;
  }
  GameModel* model = _gameController->gameModel;
  // Notes the frame of each change into the Game state, for PressMayTakeTape to compare with. The
  // model pointer captured here is the one whose event is subscribed to.
  _stateChanged = model->StateChangedEvent.SubscribeScoped([this, model] {
    if (model->State == GameState::Game) _gameBeganAtFrame = engine().time().frameCount;
  });
}

// The handlers hold a bare `this`, so the subscriptions end here; clearing `_stages` ends two per
// stage.
void LevelController::OnDestroy() {
  _playerDead.Reset();
  _stateChanged.Reset();
  _stages.clear();
}

// --- the pointer -----------------------------------------------------------------------------------

void LevelController::Update() {
  gb::Camera* camera = gb::Camera::main(engine());
  if (!camera) {
    if (!_noCameraLogged) gb::Log::Error("LevelController: no main camera; the pointer cannot reach the world");
    _noCameraLogged = true;
    return;
  }
  // While a rescue offer holds the screen, a tape in hand flies at once, ready or not, and the
  // finger is the offer's.
  if (const RVStageView* offer = rvStageView.Get(); offer && offer->Processing()) {
    if (_currentTape && !_currentTape->IsThrown()) Throw();
    return;
  }
  TapeInputStep(*camera);
}

void LevelController::TapeInputStep(const gb::Camera& camera) {
  if (_gameOverWithDelay && _currentTape) {
    if (_currentTape->ReadyToThrow())
      Throw();
    else
      DropCurrentTape();
  }
  Player* player = _player.Get();
  if ((player && player->IsDead()) || _gameOverWithDelay) return;

  const IInputProvider& pointer = InputManager::Of(engine()).Provider();
  const glm::vec3 p = pointer.mousePosition();
  const glm::vec3 w = GetWorldInputPos(p, visualTapeDepth);

  if (pointer.GetMouseButtonDown(0) && PressMayTakeTape() && !PressOnScreenButton(p) &&
      (!_currentTape || _currentTape->IsThrown())) {
    CreateNewTape();
    _onDownInputPos = p;
    if (_currentTape) _currentTape->transform().SetPosition(w);
  }

  if (Tape* tape = _currentTape.Get(); tape && pointer.GetMouseButton(0)) {
    const glm::vec3 w0 = GetWorldInputPos(_onDownInputPos, visualTapeDepth);
    const float size = glm::length(w - w0);
    const float old = _tapeDistance;
    _tapeDistance = size;
    tape->SetSize(size);

    glm::vec3 h = tape->transform().position() - camera.transform().position();
    h.y = 0;
    if (player) player->OnUseTape(old - size);
    // Straight above or below the camera there is no horizontal direction: keep facing forward.
    glm::vec3 euler = glm::length(h) > 1e-6f ? gb::QuatToEuler(gb::LookRotation(glm::normalize(h))) : glm::vec3(0);
    euler.z = std::atan2(p.y - _onDownInputPos.y, p.x - _onDownInputPos.x) * kRadiansToDegrees;
    tape->transform().SetEulerAngles(euler);
  }

  if (Tape* tape = _currentTape.Get(); tape && pointer.GetMouseButtonUp(0)) {
    if (tape->ReadyToThrow()) {
      Throw();
      if (player) player->OnTapeThrow();
    } else {
      OnTapeCanceled.Raise(tape);
      DropCurrentTape();
    }
  }
}

bool LevelController::PressMayTakeTape() const {
  const GameController* controller = _gameController.Get();
  if (!controller || !controller->gameModel || controller->gameModel->State != GameState::Game) return false;
  // If the game began in frame 120, a press in 120 is refused and one in 121 is taken. The initial
  // -1 matches no frame, so a game already running at Start blocks nothing.
  return _gameBeganAtFrame != engine().time().frameCount;
}

bool LevelController::PressOnScreenButton(const glm::vec3& screenPos) {
  // A screen over the level (the gun offer) takes its own presses: a tap on its button is not a throw.
  return gb::CanvasSystem::Of(engine()).PressHandlerAt(glm::vec2(screenPos)) != nullptr;
}

// The list of tapes keeps its reference to the destroyed one; DestroyTapesOnCurrentStage removes
// it when it finds it empty.
void LevelController::DropCurrentTape() {
  if (Tape* tape = _currentTape.Get()) engine().Destroy(&tape->gameObject());
  _currentTape = nullptr;
}

glm::vec3 LevelController::GetWorldInputPos(const glm::vec3& screenPos, float depth) const {
  const gb::Camera* camera = gb::Camera::main(engine());
  if (!camera) return glm::vec3(0);
  return camera->ScreenToWorldPoint({screenPos.x, screenPos.y, depth});
}

// --- tapes -----------------------------------------------------------------------------------------

void LevelController::CreateNewTape() {
  // Counted before Boot, so the first tape gets number 1.
  _totalTapes += 1;
  Player* player = _player.Get();
  gb::GameObject* object = gb::Instantiate(TapePrefab, player ? &player->transform() : nullptr);
  Tape* tape = object ? object->GetComponent<Tape>() : nullptr;
  if (!tape) {
    // Instantiate has said why when the file is at fault; a template without a tape is ours to say.
    if (object) {
      gb::Log::Error("LevelController: the tape template '" + TapePrefab + "' holds no Tape");
      engine().Destroy(object);
    }
    return;
  }
  // Listeners of OnTapeCreated find the tape booted and already current, but not yet at the
  // pointer: TapeInputStep places it after this method returns.
  _currentTape = tape;
  tape->Boot(_totalTapes);
  _tapesOnCurrentStage.emplace_back(tape);
  OnTapeCreated.Raise(tape);
}

void LevelController::Throw() {
  Tape* tape = _currentTape.Get();
  const gb::Camera* camera = gb::Camera::main(engine());
  if (!tape || !camera) return;
  const glm::vec3 d = tape->GetDirection(*camera);
  // With the default depths the factor is 3 - 10 = -7, so the offset points back along the ray
  // toward the camera. The direction is taken before the move and used for the throw as well.
  tape->MovePosition(d * (throwTapeDepth - visualTapeDepth));
  tape->Throw(d);
  OnTapeThrown.Raise(tape);
  // Cleared last: during OnTapeThrown, currentTape() still returns the thrown tape.
  _currentTape = nullptr;
}

void LevelController::DestroyTapesOnCurrentStage() {
  const Tape* held = _currentTape.Get();
  // Runs backwards so that an erase shifts only entries already visited.
  for (std::size_t i = _tapesOnCurrentStage.size(); i-- > 0;) {
    Tape* tape = _tapesOnCurrentStage[i].Get();
    if (!tape) {
      _tapesOnCurrentStage.erase(_tapesOnCurrentStage.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The tape in hand is not in the world yet: out of sight it would vanish under the finger.
    if (tape == held && !tape->IsThrown()) continue;
    tape->DestroyOnUnvisible = true;
  }
}

// --- stages ----------------------------------------------------------------------------------------

void LevelController::OnStageBegin(Stage* stage) {
  if (Player* player = _player.Get()) player->BeginStage(stage);
  DestroyTapesOnCurrentStage();
}

void LevelController::OnStageComplete(Stage* stage) {
  // Marked before AllStagesComplete is asked, which may depend on this flag for the stage that is
  // just reporting.
  for (StageLink& link : _stages)
    if (link.stage.Get() == stage) link.completed = true;

  _completedStages += 1;
  // The second completion of four stages sets 2 / 4 = 0.5.
  if (_gameController && _gameController->gameModel && !_stages.empty())
    _gameController->gameModel->SetProgress(static_cast<float>(_completedStages) /
                                            static_cast<float>(_stages.size()));

  Player* player = _player.Get();
  if (AllStagesComplete()) {
    OnFinish();
    if (player) player->Complete();
  } else if (player) {
    // A stage ahead that is cleared early must not pull the player out of the fight it is in.
    const Stage* fighting = player->currentStage();
    if (!fighting || fighting == stage || StageIsComplete(fighting)) player->BeginMove();
  }
  // Raised last, so listeners see the count, the progress and the player already updated.
  OnStageCompleted.Raise(_completedStages - 1);
}

bool LevelController::StageIsComplete(const Stage* stage) const {
  if (stage->IsComplete()) return true;
  // A stage that announced its completion is complete, whether or not it says so itself yet.
  return std::any_of(_stages.begin(), _stages.end(),
                     [stage](const StageLink& link) { return link.completed && link.stage.Get() == stage; });
}

// A stage that no longer exists cannot be asked, so its recorded completion decides. An empty list
// would count as complete, but the question comes up only when a stage completes.
bool LevelController::AllStagesComplete() const {
  return std::all_of(_stages.begin(), _stages.end(), [this](const StageLink& link) {
    const Stage* stage = link.stage.Get();
    return stage ? StageIsComplete(stage) : link.completed;
  });
}

void LevelController::OnPlayerDead() {
  if (_gameController) _gameController->FinishLevel(false, 1);
}

void LevelController::OnFinish() {
  // Keeps a further completion from starting a second countdown and reporting the victory twice.
  if (_isGameOver) return;
  _isGameOver = true;
  StartRoutine(FinishAfterDelay());
}

gb::Routine LevelController::FinishAfterDelay() {
  co_await gb::WaitForSeconds{FinishDelay};
  if (_gameController) _gameController->FinishLevel(true, 1);
  // Set in the same step as the report; the next TapeInputStep then settles a held tape and stops
  // taking input.
  _gameOverWithDelay = true;
}

}  // namespace gluebound
