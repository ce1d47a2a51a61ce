#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gluebound/enemies/EnemyWorld.h"

namespace gluebound {
namespace {

using test::EnemyWorld;

std::vector<gb::Rigidbody*> Bodies(Enemy* enemy) {
  return enemy->gameObject().GetComponentsInChildren<gb::Rigidbody>(true);
}
int Sleeping(Enemy* enemy) {
  int n = 0;
  for (gb::Rigidbody* b : Bodies(enemy)) n += b->IsSleeping();
  return n;
}
std::vector<glm::vec3> Poses(Enemy* enemy) {
  std::vector<glm::vec3> out;
  for (gb::Rigidbody* b : Bodies(enemy)) out.push_back(b->transform().position());
  return out;
}
// The fastest speed of a point of any bone: its centre's, or its ends' turning about the centre.
float FastestBone(Enemy* enemy) {
  float fastest = 0;
  for (gb::Rigidbody* b : Bodies(enemy))
    fastest = std::max({fastest, glm::length(b->velocity()), glm::length(b->angularVelocity()) * 0.25f});
  return fastest;
}
int Frozen(const std::vector<Tape*>& tapes) {
  int n = 0;
  for (const Tape* t : tapes) n += t->tapeCloth()->IsFreezed();
  return n;
}

// Killed by three tapes, left to fall: the frames until every bone sleeps and every tape on it is
// frozen (or -1 when that does not happen within `limit` seconds), and the frame it came to rest.
struct Rest {
  int restFrame = -1, sleepFrame = -1, frozenFrame = -1;
};
Rest WaitForRest(EnemyWorld& w, Enemy* enemy, const std::vector<Tape*>& tapes, double limit) {
  Rest r;
  const int bodies = static_cast<int>(Bodies(enemy).size());
  for (int f = 0; f < static_cast<int>(limit / EnemyWorld::kFrame); ++f) {
    w.Frames(1);
    if (FastestBone(enemy) < 0.05f) {
      if (r.restFrame < 0) r.restFrame = f;
    } else if (Sleeping(enemy) == 0) {
      r.restFrame = -1;
    }
    if (r.sleepFrame < 0 && Sleeping(enemy) == bodies) r.sleepFrame = f;
    if (r.sleepFrame >= 0 && Frozen(tapes) == static_cast<int>(tapes.size())) {
      r.frozenFrame = f;
      return r;
    }
  }
  return r;
}

// A dead enemy costs nothing once it lies still: its ragdoll sleeps within about two seconds of
// coming to rest and stays exactly where it fell, and the tapes on it freeze. A hit, a blast or a
// new tape wakes the bones and the tapes, and they settle and sleep again.
TEST(EnemyRestTest, ARestingRagdollSleepsWithItsTapesFrozenAndAHitABlastOrATapeWakesIt) {
  EnemyWorld w;
  w.Ground();
  Enemy* enemy = w.Spawn({0, 0, 3});
  w.Frames(2);
  std::vector<Tape*> tapes;
  for (int tape = 0; tape < 3; ++tape) {
    tapes.push_back(w.Throw({-1, 1.25f, 1}, 2));
    w.Seconds(0.6);
  }
  ASSERT_TRUE(enemy->IsKilled());
  ASSERT_EQ(Sleeping(enemy), 0) << "a falling body is awake";

  Rest rest = WaitForRest(w, enemy, tapes, 10);
  ASSERT_GE(rest.sleepFrame, 0) << "the ragdoll never slept; fastest bone " << FastestBone(enemy) << " m/s, "
                                << Sleeping(enemy) << " of " << Bodies(enemy).size() << " bodies asleep";
  ASSERT_GE(rest.restFrame, 0);
  EXPECT_LE((rest.sleepFrame - rest.restFrame) * EnemyWorld::kFrame, 2.5) << "asleep within about 2 s of rest";
  ASSERT_GE(rest.frozenFrame, 0) << Frozen(tapes) << " of 3 tapes froze on the sleeping body";
  EXPECT_LE((rest.frozenFrame - rest.sleepFrame) * EnemyWorld::kFrame, 1.5);
  const std::vector<glm::vec3> lying = Poses(enemy);
  w.Seconds(2);
  EXPECT_EQ(Poses(enemy), lying) << "a sleeping ragdoll lies exactly where it fell";
  EXPECT_EQ(Frozen(tapes), 3);

  struct Waker {
    const char* name;
    std::function<void()> wake;
  };
  gb::Rigidbody* hips = EnemyWorld::Bone(enemy, "Hips");
  const Waker wakers[] = {
      {"a hit", [&] { EnemyWorld::Bone(enemy, "Head")->AddForce({0, 2, 1}, gb::ForceMode::VelocityChange); }},
      {"a blast",
       [&] {
         for (gb::Rigidbody* b : Bodies(enemy))
           b->AddExplosionForce(4, hips->position() + glm::vec3(1, -0.2f, 0), 3, 0, gb::ForceMode::Impulse);
       }},
      {"a tape", [&] { tapes.push_back(w.Throw(hips->position() + glm::vec3(-1, 0.05f, -1.5f), 2)); }},
  };
  for (const Waker& waker : wakers) {
    SCOPED_TRACE(waker.name);
    const std::size_t frozenBefore = tapes.size();
    waker.wake();
    w.Frames(3);
    EXPECT_EQ(Sleeping(enemy), 0) << "every bone of the ragdoll wakes";
    EXPECT_NE(Poses(enemy), lying) << "and it moves";
    for (std::size_t i = 0; i < frozenBefore; ++i)
      EXPECT_FALSE(tapes[i]->tapeCloth()->IsFreezed()) << "tape " << i << " wakes with its body";
    rest = WaitForRest(w, enemy, tapes, 10);
    EXPECT_GE(rest.frozenFrame, 0) << "it settles and sleeps again, its tapes frozen: " << Sleeping(enemy) << " of "
                                   << Bodies(enemy).size() << " bodies asleep, fastest " << FastestBone(enemy)
                                   << " m/s, " << Frozen(tapes) << " of " << tapes.size() << " tapes frozen";
  }
}

}  // namespace
}  // namespace gluebound
