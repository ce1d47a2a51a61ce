/*
 * Checks how a boss belongs to its stage and what its run-away does to the player. MakeBossStage
 * builds an inactive stage with a minion, attaches the boss in one of two ways and then wakes it,
 * since the stage looks for its boss on waking. The tests then kill enemies or raise the boss's
 * events by hand, so no fight or flight is simulated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gluebound/enemies/EnemyBoss.h"
#include "gluebound/stages/StageBoss.h"
#include "gluebound/stages/StageRig.h"
#include "platform/core/Log.h"

namespace gluebound {
namespace {

using test::StageRig;

// A null parent leaves the boss at the top of the scene, where MakeBossStage can move it beneath
// the stage or leave it.
EnemyBoss* MakeBoss(StageRig& rig, gb::GameObject* parent) {
  gb::GameObject* object = rig.ctx.engine.CreateGameObject("Boss");
  if (parent) object->transform().SetParent(&parent->transform(), false);
  return object->AddComponent<EnemyBoss>();
}

// A boss stage with one minion beneath; `boss` set before it wakes when given.
StageBoss* MakeBossStage(StageRig& rig, EnemyBoss* boss, bool bossBeneath) {
  gb::GameObject* object = rig.ctx.engine.CreateGameObject("BossStage");
  object->SetActive(false);
  gb::GameObject* minion = rig.ctx.engine.CreateGameObject("Minion");
  minion->transform().SetParent(&object->transform(), false);
  minion->AddComponent<Enemy>();
  // A boss beneath the stage is not assigned to the Boss field as well, so the stage has to find
  // it by itself.
  if (bossBeneath && boss) boss->transform().SetParent(&object->transform(), false);
  auto* stage = object->AddComponent<StageBoss>();
  if (!bossBeneath) stage->Boss = boss;
  object->SetActive(true);
  return stage;
}

TEST(StageBossTest, TheBossCountsOnceForItsStageWhereverItStands) {
  for (const bool beneath : {true, false}) {
    SCOPED_TRACE(beneath ? "beneath the stage" : "elsewhere, set on the stage");
    StageRig rig;
    EnemyBoss* boss = MakeBoss(rig, nullptr);
    StageBoss* stage = MakeBossStage(rig, boss, beneath);
    const std::vector<Enemy*> listed = stage->Enemies();
    // The minion and the boss. An ASSERT, because both entries are read below.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), boss), 1);
    // The order of the list is not relied on.
    Enemy* minion = listed[0] == boss ? listed[1] : listed[0];
    // Binding the boss wakes the minion; killing both completes the stage, the boss last.
    boss->Bound({0, 0, 1});
    EXPECT_EQ(minion->state(), Enemy::State::MoveToPlayer);
    minion->Kill({0, 0, 1});
    EXPECT_FALSE(stage->IsComplete());
    boss->Kill({0, 0, 1});
    EXPECT_TRUE(stage->IsComplete());
  }
}

TEST(StageBossTest, EveryLandingSendsThePlayerOnAndAStageWithoutABossPlaysPlain) {
  {
    StageRig rig;
    EnemyBoss* boss = MakeBoss(rig, nullptr);
    MakeBossStage(rig, boss, true);
    // Puts the player into the Stage state with no real stage, the state a landing has to end.
    rig.player->BeginStage(nullptr);
    ASSERT_EQ(rig.player->state(), Player::State::Stage);
    // Taking off must leave the player where they are. Only the completed run-away moves them on.
    boss->OnRunAwayBegin.Raise();
    EXPECT_EQ(rig.player->state(), Player::State::Stage);
    boss->OnRunAwayComplete.Raise();
    EXPECT_EQ(rig.player->state(), Player::State::PendingMove);
  }
  {
    StageRig rig;
    // Must exist before the stage is made, because the warning is logged as the stage wakes.
    gb::LogCapture log;
    StageBoss* stage = MakeBossStage(rig, nullptr, false);
    EXPECT_TRUE(log.Contains("StageBoss 'BossStage': no boss beneath it or set, it plays as a plain stage"));
    ASSERT_EQ(stage->Enemies().size(), 1u);
    stage->Enemies()[0]->Kill({0, 0, 1});
    EXPECT_TRUE(stage->IsComplete());
  }
}

}  // namespace
}  // namespace gluebound
