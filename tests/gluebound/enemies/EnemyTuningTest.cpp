// The remote enemy tuning applied in a level, and the tutorial pieces beside enemies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gluebound/enemies/ABEnemyTest.h"
#include "gluebound/enemies/EnemyBoss.h"
#include "gluebound/enemies/TutorialEnemy.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/stages/StageRig.h"
#include "gluebound/stages/TutorialStep2Stage.h"
#include "gluebound/ui/TutorialStep2View.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/publisher/RemoteConfig.h"
#include "support/StandInGameModelSource.h"

namespace gluebound {
namespace {

// Level 3 gets 2 binds and a speed of 4 x 1.5 = 6; -1 stands for any level, so the others get 4
// binds and 4 x 1 = 4.
constexpr const char* kTwoRules =
    R"({"data": [{"levels": [3], "tapes": 2, "speedMul": 1.5}, {"levels": [-1], "tapes": 4, "speedMul": 1}],
        "speedAbs": 4})";

// A level with one enemy of each kind the tuning must tell apart, plus the tuning itself. The
// model is registered before any of them is created, and Enter then plays the part of the game
// flow.
struct TuningLevel {
  test::StageRig rig;
  GameModel model;
  Enemy* plain = nullptr;
  Enemy* breakFree = nullptr;
  EnemyBoss* boss = nullptr;
  ABEnemyTest* tuning = nullptr;

  TuningLevel() {
    test::PutGameModel(rig.ctx.engine, &model);
    plain = rig.ctx.engine.CreateGameObject("plain")->AddComponent<Enemy>();
    gb::GameObject* object = rig.ctx.engine.CreateGameObject("breakFree");
    // Kept inactive until the option is set, because the limit is worked out on waking; on an
    // active object the option would come too late.
    object->SetActive(false);
    breakFree = object->AddComponent<Enemy>();
    breakFree->ConfigBreakFree.Enabled = true;  // 4 binds at least, until tuned
    object->SetActive(true);
    boss = rig.ctx.engine.CreateGameObject("boss")->AddComponent<EnemyBoss>();
    // Neither 12 binds nor a speed of 1.1 can result from the rules above, so any tuning of the
    // boss would show.
    boss->MaxBounds = 12;
    boss->SetSpeed(1.1f);
    tuning = rig.ctx.engine.CreateGameObject("tuning")->AddComponent<ABEnemyTest>();
    rig.Frames(1);  // Start
  }
  // The event comes last: its handlers read the text, the level and the state at that moment, so
  // all three must be in place before it is raised.
  void Enter(GameState state, int level, const std::string& config) {
    rig.ctx.platform.remoteConfig().Set("S_ENEMY_CONFIG", config);
    model.Level = level;
    model.State = state;
    model.StateChangedEvent.Raise();
  }
};

TEST(EnemyTuningTest, TheStartMenuAppliesTheLevelsRuleToEveryEnemyButTheBoss) {
  struct Case {
    int level;
    int bounds;
    float speed;
  };
  for (const Case c : {Case{3, 2, 6}, Case{0, 4, 4}, Case{7, 4, 4}}) {
    SCOPED_TRACE(c.level);
    TuningLevel l;
    l.Enter(GameState::Game, c.level, kTwoRules);  // only the start menu counts
    EXPECT_EQ(l.plain->MaxBounds, 3);
    l.Enter(GameState::StartMenu, c.level, kTwoRules);
    // The break-free enemy takes the tuned number as it is. At level 3 it drops to 2, below the 4
    // it had on waking.
    for (Enemy* e : {l.plain, l.breakFree}) {
      EXPECT_EQ(e->MaxBounds, c.bounds);
      EXPECT_FLOAT_EQ(e->MaxSpeed, c.speed);
    }
    EXPECT_EQ(l.boss->MaxBounds, 12);
    EXPECT_FLOAT_EQ(l.boss->MaxSpeed, 1.1f);
    ASSERT_TRUE(l.tuning->applied());
    // The report counts the boss apart from the two enemies that were changed, so being left out
    // is recorded and not silent.
    EXPECT_EQ(l.tuning->applied()->enemies, 2);
    EXPECT_EQ(l.tuning->applied()->bosses, 1);
  }
}

TEST(EnemyTuningTest, ARefusedTextChangesNoEnemyAndSaysWhyOnce) {
  TuningLevel l;
  // Starts after the level is built, so that only what Enter causes is counted.
  gb::LogCapture log;
  l.Enter(GameState::StartMenu, 3, R"({"data": [{"levels": [3], "tapes": 2.7, "speedMul": 1}], "speedAbs": 4})");
  EXPECT_EQ(l.plain->MaxBounds, 3);
  // The values from before are kept on both enemies, including the 4 that the break-free one
  // reached by itself.
  EXPECT_EQ(l.breakFree->MaxBounds, 4);
  EXPECT_FLOAT_EQ(l.plain->MaxSpeed, 1.5f);
  EXPECT_FALSE(l.tuning->applied());
  ASSERT_EQ(log.Count(gb::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("data[0].tapes = 2.7 is not an integer"));
  // "{}" is no tuning and says nothing.
  log.Clear();
  l.Enter(GameState::StartMenu, 3, "{}");
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_EQ(l.plain->MaxBounds, 3);
}

// A graph with parameters and nothing else, enough for an animator to be asked whether it has
// "Slow".
std::shared_ptr<gb::AnimatorController> Graph(bool withSlow) {
  auto graph = std::make_shared<gb::AnimatorController>();
  graph->parameters.push_back({"SpeedUpper", gb::AnimatorController::ParameterType::Float, 1});
  if (withSlow) graph->parameters.push_back({"Slow", gb::AnimatorController::ParameterType::Float, 1});
  return graph;
}

TEST(EnemyTuningTest, TheTutorialCurveSetsTheEnemysAnimationSpeedOnlyWhenTheAnimatorHasIt) {
  for (const bool withSlow : {true, false}) {
    SCOPED_TRACE(withSlow ? "with Slow" : "without Slow");
    test::StageRig rig;
    gb::GameObject* object = rig.ctx.engine.CreateGameObject("enemy");
    Enemy* enemy = object->AddComponent<Enemy>();
    // 0.8 differs from both the 1 that "Slow" starts with and the 0.25 set below, so the final
    // value tells which of them was written, if any.
    enemy->animationSpeed = 0.8f;
    gb::Animator* animator = object->AddComponent<gb::Animator>();
    animator->SetController(Graph(withSlow));
    object->AddComponent<TutorialEnemy>();
    animator->SetFloat("Slow", 0.25f);
    rig.Frames(2);
    EXPECT_FLOAT_EQ(enemy->animationSpeed, withSlow ? 0.25f : 0.8f);
  }
}

TEST(EnemyTuningTest, TheSecondTutorialStageShowsItsHintOnBeginAndHidesItOnTheFirstBind) {
  test::StageRig rig;
  gb::GameObject* hint = rig.ctx.engine.CreateGameObject("hint");
  gb::GameObject* picture = rig.ctx.engine.CreateGameObject("picture");
  picture->transform().SetParent(&hint->transform(), false);
  auto* view = hint->AddComponent<TutorialStep2View>();
  // The hint must be hidden before the stage begins, or seeing it afterwards would prove nothing.
  ASSERT_FALSE(view->IsViewActive());
  // Two enemies, because the second is the witness that binding the first still does the ordinary
  // work of a stage.
  auto* stage = rig.MakeStage<TutorialStep2Stage>("Tutorial", {{0, 0, 5}, {1, 0, 5}});
  stage->OnBeginTrigger();
  EXPECT_TRUE(view->IsViewActive());
  EXPECT_TRUE(picture->activeSelf());
  Enemy* first = test::StageRig::EnemyOf(*stage, 0);
  first->Bound({0, 0, 1});
  EXPECT_FALSE(view->IsViewActive());
  // Still a stage: the bind woke the other enemy.
  EXPECT_EQ(test::StageRig::EnemyOf(*stage, 1)->state(), Enemy::State::MoveToPlayer);
}

}  // namespace
}  // namespace gluebound
