/*
 * Checks what an exploding barrel does to bodies, enemies, the camera shaker and a tape glued to
 * it, and when its fuse sets it off. The blast world has no gravity and one effect template, so
 * any motion comes from the explosion and the effect can be found by name. Tests make a barrel,
 * arrange things around it, set it off by call, fuse or tape, and run a few steps so that forces
 * act and destroyed objects disappear.
 */
#include <gtest/gtest.h>

#include "gluebound/effects/ShakerShaker.h"
#include "gluebound/props/Explosion.h"
#include "gluebound/tape/TapeWorld.h"
#include "platform/core/Log.h"
#include "support/TempAssetRoot.h"

namespace gluebound {
namespace {

using test::RecordingEnemy;
using test::TapeWorld;

gb::Rigidbody* BodyOf(gb::GameObject* o) { return o->GetComponent<gb::Rigidbody>(); }

/// A barrel at the origin in a world without gravity, so only the blast moves things.
struct BlastWorld : TapeWorld {
  gb::test::TempAssetRoot files;
  BlastWorld() {
    physics.SetGravity({0, 0, 0});
    files.Write("templates/Blast.json", R"({"objects": [{"id": "blast", "name": "Blast"}]})");
    engine.scenes().SetAssetRoot(files.path());
  }
  // Enabled is set last, when radius and effect are in place. A disabled barrel waits for a call
  // or a tape, which leaves a test time to set the scene.
  Explosion* Barrel(float radius, bool enabled) {
    gb::GameObject* barrel = Box("barrel", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, /*kinematic=*/false);
    auto* explosion = barrel->AddComponent<Explosion>();
    explosion->radius = radius;
    explosion->fx = "templates/Blast.json";
    explosion->SetEnabled(enabled);
    return explosion;
  }
};

TEST(ExplosionTest, TheBlastPushesBodiesWithinItsRadiusOnlyAndNotOnLayerTwo) {
  BlastWorld w;
  gb::GameObject* shaken = w.engine.CreateGameObject("rig");
  ShakerShaker* shaker = shaken->AddComponent<ShakerShaker>();
  struct Case {
    const char* name;
    glm::vec3 at;
    int layer;
    bool moves;
  };
  // The boxes are 0.5 wide, so the one at 2.8 begins at 2.55, inside the radius of 3, although
  // most of the way out. The one at 4.0 begins at 3.75 and stays still. The one on the unpushed
  // layer is as near as the first.
  const Case cases[] = {{"near", {1.5f, 0, 0}, 0, true},
                        {"edge inside", {0, 0, 2.8f}, 0, true},  // its near face is within reach
                        {"beyond", {0, 0, 4.0f}, 0, false},
                        {"on layer 2", {-1.5f, 0, 0}, Explosion::kUnpushedLayer, false}};
  std::vector<gb::Rigidbody*> bodies;
  for (const Case& c : cases) {
    gb::GameObject* o = w.Box(c.name, c.at, {0.5f, 0.5f, 0.5f}, /*kinematic=*/false);
    o->SetLayer(c.layer);
    bodies.push_back(BodyOf(o));
  }
  w.Box("wall", {0, 1.5f, 0}, {1, 0.2f, 1});  // kinematic: a body, but nothing to push
  RecordingEnemy* idle = w.MakeEnemy("idle", {0, 0, 100});
  Explosion* explosion = w.Barrel(3, /*enabled=*/false);
  // The empty entry has to be skipped, and the enemy lies far outside the radius, so being
  // provoked depends on this list and not on distance.
  explosion->enymies = {idle, nullptr};
  w.Steps(2);
  ASSERT_EQ(idle->state(), Enemy::State::Idle);

  explosion->Explode();
  explosion->Explode();  // once only
  w.Steps(2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(glm::length(bodies[i]->velocity()) > 0.01f, cases[i].moves);
    if (cases[i].moves) {
      // A positive product with the body's position means it moves outward, as the barrel stands
      // at the origin.
      EXPECT_GT(glm::dot(bodies[i]->velocity(), cases[i].at), 0.0f) << "away from the blast";
    }
  }
  EXPECT_EQ(idle->state(), Enemy::State::MoveToPlayer) << "provoked however far away";
  EXPECT_GT(shaker->trauma(), 0.9f);
  EXPECT_EQ(w.engine.Find("barrel"), nullptr);
  ASSERT_NE(w.engine.Find("Blast"), nullptr);
  EXPECT_EQ(w.engine.Find("Blast")->transform().position(), glm::vec3(0));
}

TEST(ExplosionTest, AnEnabledBarrelGoesOffWhenItsFuseRunsOutADisabledOneOnlyWhenTaped) {
  struct Case {
    const char* what;
    bool enabled;
    float fuse;
    int framesBefore;  // of 0.02 s, still whole after these
  };
  // 24 frames are 0.48 s, just short of the half second, and the three more below make 0.54 s. The
  // negative fuse allows no waiting, so nothing is stepped before the first check. The disabled
  // barrel is watched for 4 s.
  const Case cases[] = {{"no fuse", true, -1, 0}, {"half a second", true, 0.5f, 24}, {"disabled", false, 0, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlastWorld w;
    // Made disabled so that the fuse can be set before the barrel is switched on.
    Explosion* explosion = w.Barrel(1, false);
    explosion->autoExplosion = c.fuse;
    explosion->SetEnabled(c.enabled);
    w.Steps(c.framesBefore);
    EXPECT_NE(w.engine.Find("barrel"), nullptr);
    if (!c.enabled) continue;
    w.Steps(3);
    EXPECT_EQ(w.engine.Find("barrel"), nullptr);
  }
}

TEST(ExplosionTest, ABarrelGluedInsideATapesBatchEndsTheTapeAndTheBatchAndItsEnemiesWalk) {
  BlastWorld w;
  RecordingEnemy* glued = w.MakeEnemy("glued", {2, 0, 3});
  gb::Rigidbody* arm = BodyOf(w.Bone("arm", &glued->gameObject(), {2, 1, 3}, 0.1f, 0.6f));
  RecordingEnemy* watcher = w.MakeEnemy("watcher", {0, 0, 60});
  Explosion* explosion = w.Barrel(1, /*enabled=*/false);
  explosion->enymies = {watcher};
  gb::Rigidbody* barrel = BodyOf(&explosion->gameObject());
  w.Steps(1);
  Tape* tape = w.MakeTape({0, 0, 0});
  tape->SetSize(1);
  w.Steps(1);

  // The barrel is put first in the batch, so it goes off while the arm is still waiting to be
  // handled. The list is filled before the event is raised by hand, so that both name the same
  // bodies.
  tape->tapeCloth()->AllAttachedBodies = {barrel, arm};
  tape->tapeCloth()->OnAttached.Raise({barrel, arm});
  // Read before any step: the tape has to be marked within the event, since that is what stops the
  // rest of the batch.
  EXPECT_TRUE(tape->Destroyed()) << "the tape was told its body is gone";
  EXPECT_TRUE(glued->calls.empty()) << "the rest of the batch was not bound";
  EXPECT_EQ(watcher->state(), Enemy::State::MoveToPlayer);
  // The objects themselves are looked for only after these steps, when their removal has taken
  // effect.
  w.Steps(2);
  EXPECT_EQ(w.engine.Find("barrel"), nullptr);
  EXPECT_EQ(w.engine.Find("tape"), nullptr);
}

}  // namespace
}  // namespace gluebound
