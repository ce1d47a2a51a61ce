#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gluebound/stages/IStageProgress.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gb {
class Camera;
}  // namespace gb

namespace gluebound {

class GameController;
class Player;
class RVStageView;
class Stage;
class Tape;

/// Runs the play of one level: turns the pointer into tapes (a press takes a tape in front of the
/// camera, dragging stretches and turns it, releasing throws it or drops it when it is not ready)
/// and follows the level's stages (a stage that begins stops the player and retires the tapes of
/// the stage before; a completed stage counts as progress and sends the player on; the last one
/// reports the victory `FinishDelay` seconds later). A player death is reported as a defeat at
/// once. One per level scene. Registered as "LevelController".
///
/// A level needs a player, a path and at least one stage: each one missing is logged as an error
/// when the level wakes, and the controller goes on with what there is (the game controller can
/// still finish or restart the level).
class LevelController : public gb::Component, public IStageProgress {
public:
  /// The shipped tape, used until a gun picker chooses the template of the selected gun.
  static constexpr const char* kDefaultTapePrefab = "templates/Tape.json";

  gb::Event<Tape*> OnTapeCreated;
  gb::Event<Tape*> OnTapeThrown;
  /// A held tape was released before it was ready, just before it is destroyed.
  gb::Event<Tape*> OnTapeCanceled;

  /// Seconds between the last stage's completion and the victory report.
  float FinishDelay = 1;
  /// Template file (relative to the asset root) of the tapes created.
  std::string TapePrefab = kDefaultTapePrefab;
  /// Distance from the camera at which the held tape is shown and the pointer meets the world.
  float visualTapeDepth = 10;
  /// Distance from the camera from which a thrown tape starts.
  float throwTapeDepth = 3;

  /// Tapes created in this level.
  int totalTapes() const { return _totalTapes; }
  bool hasExtraTapeReward = false;
  /// The level's rescue offer, found at creation; none in a level without rescue stages.
  gb::Ref<RVStageView> rvStageView;

  /// The tape being held (created, not yet thrown or dropped), or null.
  Tape* currentTape() const { return _currentTape.Get(); }
  int completedStages() const { return _completedStages; }
  /// The victory sequence has started.
  bool isGameOver() const { return _isGameOver; }
  /// The victory has been reported; input is over.
  bool gameOverWithDelay() const { return _gameOverWithDelay; }
  Player* player() const { return _player.Get(); }
  /// Every tape created since the level began, until it is found gone.
  const std::vector<gb::Ref<Tape>>& tapesOnCurrentStage() const { return _tapesOnCurrentStage; }

  /// Takes a new tape from `TapePrefab` under the player and holds it.
  void CreateNewTape();
  /// The main camera's world point at screen position (x, y), `depth` in front of it.
  glm::vec3 GetWorldInputPos(const glm::vec3& screenPos, float depth) const;
  /// Throws the held tape along the camera ray through its middle.
  void Throw();
  /// Every tape of the stage before, except the one in hand, goes once it is out of sight.
  void DestroyTapesOnCurrentStage();
  void OnStageBegin(Stage* stage);
  void OnStageComplete(Stage* stage);
  void OnPlayerDead();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  struct StageLink {
    gb::Ref<Stage> stage;
    gb::ScopedSubscription<Stage*> begin;
    gb::ScopedSubscription<Stage*> complete;
    bool completed = false;  // its completion has been heard
  };

  void CheckLevel() const;
  void TapeInputStep(const gb::Camera& camera);
  /// A press in the frame the game began is the press that began it, not a throw.
  bool PressMayTakeTape() const;
  /// The press at `screenPos` begins on an interactable element of a shown screen.
  bool PressOnScreenButton(const glm::vec3& screenPos);
  void DropCurrentTape();
  bool StageIsComplete(const Stage* stage) const;
  bool AllStagesComplete() const;
  void OnFinish();
  gb::Routine FinishAfterDelay();

  gb::Ref<GameController> _gameController;
  gb::Ref<Tape> _currentTape;
  glm::vec3 _onDownInputPos{0.0f};
  float _tapeDistance = 0;
  gb::Ref<Player> _player;
  gb::ScopedSubscription<> _playerDead;
  std::vector<StageLink> _stages;
  int _completedStages = 0;
  std::vector<gb::Ref<Tape>> _tapesOnCurrentStage;
  bool _isGameOver = false;
  bool _gameOverWithDelay = false;
  int _totalTapes = 0;
  gb::ScopedSubscription<> _stateChanged;
  int _gameBeganAtFrame = -1;
  bool _noCameraLogged = false;
};

}  // namespace gluebound
