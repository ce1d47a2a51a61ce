/*
 * Plays two complete encounters on the real enemy template, with ground, physics and tapes. Each
 * test builds its own EnemyWorld and advances it in 0.02 s frames, so the order of steps matters:
 * where one step leaves the enemy is where the next begins. The first test goes from idle through
 * a knock-back to a fatal attack, the second from three thrown tapes to a settled ragdoll.
 */
#include <gtest/gtest.h>

#include "gluebound/enemies/EnemyWorld.h"
#include "gluebound/enemies/NavMeshAgentMediator.h"

namespace gluebound {
namespace {

using test::EnemyWorld;

TEST(EnemySceneTest, AProvokedEnemyWalksAtThePlayerAndItsAttackKillsHim) {
  EnemyWorld w;
  w.Ground();
  Player* player = w.MakePlayer({0, 0, 6});
  Enemy* enemy = w.Spawn({0, 0, 0});
  w.Seconds(1);
  EXPECT_EQ(enemy->state(), Enemy::State::Idle);
  const glm::vec3 start = enemy->transform().position();
  EXPECT_LT(glm::length(glm::vec2(start.x, start.z)), 1e-3f) << "nobody provoked it";
  EXPECT_NEAR(start.y, 0.0f, 0.15f) << "it stands on the ground";

  enemy->Aggression();
  // The wait lets it reach full speed; the next window is one second long, so the distance covered
  // reads directly as speed.
  w.Seconds(1.5);
  const glm::vec3 before = enemy->transform().position();
  w.Seconds(1);
  const float speed = glm::distance(enemy->transform().position(), before);
  EXPECT_NEAR(speed, enemy->MaxSpeed, 0.3f);
  EXPECT_GT(enemy->transform().forward().z, 0.9f) << "it faces where it goes";
  EXPECT_FALSE(player->IsDead());

  // A tape from the player's side knocks it back, and it walks on at its bound speed.
  const float beforeKnock = enemy->transform().position().z;
  enemy->Bound({0, 0, -1});
  w.Seconds(0.12);
  EXPECT_LT(enemy->transform().position().z, beforeKnock - 0.5f);
  w.Seconds(1);
  const glm::vec3 bound = enemy->transform().position();
  w.Seconds(1);
  EXPECT_NEAR(glm::distance(enemy->transform().position(), bound), enemy->BoundedSpeed, 0.15f);

  // At most 500 frames, or 10 s, for the walk to end, so an enemy that never arrives fails the
  // assertion below instead of hanging the run.
  for (int i = 0; i < 500 && enemy->state() != Enemy::State::Attack; ++i) w.Frames(1);
  ASSERT_EQ(enemy->state(), Enemy::State::Attack);
  EXPECT_LT(glm::distance(enemy->transform().position(), player->transform().position()), enemy->AttackDistance);
  EXPECT_FALSE(player->IsDead()) << "the hit lands with the clip, not at once";
  for (int i = 0; i < 100 && !player->IsDead(); ++i) w.Frames(1);
  EXPECT_TRUE(player->IsDead());
  EXPECT_FALSE(enemy->navMeshAgent()->isEnabled()) << "an attacking enemy stands";
}

TEST(EnemySceneTest, ThreeTapesKillItAndItFallsAsARagdoll) {
  EnemyWorld w;
  w.Ground();
  Enemy* enemy = w.Spawn({0, 0, 3});
  int killed = 0;
  enemy->OnKilled.Subscribe([&](Enemy*) { ++killed; });
  w.Frames(2);
  const glm::vec3 standingHead = EnemyWorld::Bone(enemy, "Head")->transform().position();
  for (int tape = 1; tape <= 3; ++tape) {
    SCOPED_TRACE(tape);
    // The tape spans x from -1 to 1 at height 1.25 and flies along +z from z = 1 towards the enemy
    // at z = 3; it has 30 frames to land and be counted.
    w.Throw({-1, 1.25f, 1}, 2);
    w.Seconds(0.6);
    EXPECT_EQ(enemy->boundCount(), tape);
  }
  EXPECT_TRUE(enemy->IsKilled());
  EXPECT_EQ(killed, 1);
  for (const char* bone : {"Hips", "Spine", "Head", "LeftLeg", "RightForeArm"})
    EXPECT_FALSE(EnemyWorld::Bone(enemy, bone)->isKinematic()) << bone;

  w.Seconds(3);
  const glm::vec3 head = EnemyWorld::Bone(enemy, "Head")->transform().position();
  EXPECT_LT(head.y, standingHead.y - 0.8f) << "the body lies on the ground";
  EXPECT_GT(head.y, -0.1f) << "and does not fall through it";
}

}  // namespace
}  // namespace gluebound
