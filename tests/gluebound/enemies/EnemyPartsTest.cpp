/*
 * Tests the components that hang on an enemy one at a time: the locking of its body halves, its
 * navigation agent, health bar, sounds and skin, and the lookup from a bone to its enemy. Each
 * test spawns enemies in a world of its own, then calls a component directly or works through the
 * enemy by binding, angering or killing it. Results are read from the component, from recorded
 * sounds or from captured log lines. The lookup's caches are shared by all enemies, so their sizes
 * are checked across two of them.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "gluebound/enemies/BoneCollisionProvider.h"
#include "gluebound/enemies/EnemyBodyLocker.h"
#include "gluebound/enemies/EnemyHealthBar.h"
#include "gluebound/enemies/EnemySkinSetter.h"
#include "gluebound/enemies/EnemySounds.h"
#include "gluebound/enemies/EnemyWorld.h"
#include "gluebound/enemies/NavMeshAgentMediator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collision.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"

namespace gluebound {
namespace {

using test::EnemyWorld;

// The upper half eases from 1 to 0, the lower one to 0.2, within 0.3 s of its first locked body.
// Unlocking skips the easing and puts both back to 1.
TEST(EnemyBodyLockerTest, EachHalfLocksOnceEasesDownAndUnlocksAtOnce) {
  EnemyWorld w;
  Enemy* enemy = w.Spawn({0, 0, 0});
  EnemyBodyLocker* locker = enemy->enemyBodyLocker();
  gb::Animator* animator = EnemyWorld::AnimatorOf(enemy);
  gb::Rigidbody* stranger = w.engine.CreateGameObject("crate")->AddComponent<gb::Rigidbody>();

  locker->OnBodyLocked(stranger);
  EXPECT_FALSE(locker->UpperLocked() || locker->LowerLocked()) << "a body of neither half";
  locker->OnBodyLocked(EnemyWorld::Bone(enemy, "Head"));
  EXPECT_TRUE(locker->UpperLocked());
  EXPECT_FALSE(locker->LowerLocked());
  w.Seconds(0.1);
  EXPECT_GT(locker->UpperSpeed(), 0.0f);
  EXPECT_LT(locker->UpperSpeed(), 1.0f);
  locker->OnBodyLocked(EnemyWorld::Bone(enemy, "LeftArm"));  // the half is locked already
  w.Seconds(0.2);
  EXPECT_FLOAT_EQ(locker->UpperSpeed(), 0.0f);
  EXPECT_FLOAT_EQ(locker->LowerSpeed(), 1.0f);
  // The locker's own speed is already 0; the extra frame lets the animator's parameter catch up
  // with it.
  w.Frames(1);
  EXPECT_FLOAT_EQ(animator->GetFloat("SpeedUpper"), 0.0f) << "the upper body's animation freezes";

  locker->OnBodyLocked(EnemyWorld::Bone(enemy, "RightLeg"));
  w.Seconds(0.1);
  // The unlock must also stop the ease that is still running; otherwise the lower speed would sink
  // toward 0.2 again during the next 0.3 s.
  locker->UnlockAll();  // while the lower half still eases down
  w.Seconds(0.3);
  EXPECT_FALSE(locker->UpperLocked() || locker->LowerLocked());
  EXPECT_FLOAT_EQ(locker->UpperSpeed(), 1.0f);
  EXPECT_FLOAT_EQ(locker->LowerSpeed(), 1.0f);

  // The same leg locked its half before, so this works because unlocking also clears the bodies
  // already seen.
  locker->OnBodyLocked(EnemyWorld::Bone(enemy, "RightLeg"));  // remembered no more
  w.Seconds(0.3);
  EXPECT_TRUE(locker->LowerLocked());
  EXPECT_FLOAT_EQ(locker->LowerSpeed(), 0.2f);
}

TEST(NavMeshAgentMediatorTest, AnEnemyOffTheMeshGetsNoAgentAndNeverWalks) {
  struct Case {
    const char* what;
    glm::vec3 at;
    bool agent;
  };
  // Height decides as well as position: 0.8 above the ground still finds the mesh, 1.5 does not,
  // so the reach lies somewhere between.
  const Case cases[] = {{"on the ground", {0, 0, 0}, true},
                        {"a little above it", {0, 0.8f, 0}, true},
                        {"1.5 above it", {0, 1.5f, 0}, false},
                        {"beside its edge", {6.6f, 0, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyWorld w;
    gb::LogCapture log;
    w.Ground({10, 1, 10});
    w.MakePlayer({c.at.x, 0, 4});
    Enemy* enemy = w.Spawn(c.at);
    NavMeshAgentMediator* mediator = enemy->navMeshAgent();
    w.Frames(2);
    EXPECT_EQ(mediator->agent() != nullptr, c.agent);
    enemy->Aggression();
    w.Seconds(1);
    // Said once, with its name and where it stands.
    int said = 0;
    for (const std::string& line : log.Texts(gb::LogLevel::Warning))
      if (line.find("off the navigation mesh") != std::string::npos) {
        ++said;
        EXPECT_NE(line.find("'Enemy'"), std::string::npos) << line;
        char where[64];
        // The message prints two decimals, so the edge case must read (6.60, 0.00, 0.00).
        std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", c.at.x, c.at.y, c.at.z);
        EXPECT_NE(line.find(where), std::string::npos) << line;
      }
    EXPECT_EQ(said, c.agent ? 0 : 1);
    const float walked = glm::distance(enemy->transform().position(), c.at);
    if (c.agent) {
      EXPECT_TRUE(mediator->isOnNavMesh());
      EXPECT_GT(walked, 0.5f);
    } else {
      EXPECT_FALSE(mediator->isOnNavMesh());
      EXPECT_LT(walked, 1e-4f);
    }
  }
}

// The mediator compares a request with the last one it was given, not with the agent's real state.
// Once something else has switched the agent off, asking for on again is no change and leaves it
// off.
TEST(NavMeshAgentMediatorTest, SwitchingTheAgentTwiceChangesNothingTheSecondTime) {
  EnemyWorld w;
  w.Ground();
  Enemy* enemy = w.Spawn({0, 0, 0});
  NavMeshAgentMediator* mediator = enemy->navMeshAgent();
  w.Frames(1);
  ASSERT_NE(mediator->agent(), nullptr);
  EXPECT_FALSE(mediator->agent()->enabled()) << "an idle enemy's agent is off";
  mediator->SetEnabled(true);
  EXPECT_TRUE(mediator->agent()->enabled());
  mediator->agent()->SetEnabled(false);  // someone else switched it
  mediator->SetEnabled(true);
  EXPECT_FALSE(mediator->agent()->enabled()) << "the same wanted state again";
  EXPECT_TRUE(mediator->enabled()) << "the component itself stays on";
}

TEST(EnemyHealthBarTest, HiddenUntilTheFirstBindDrainsAndGoesWithTheKillingOne) {
  EnemyWorld w;
  Enemy* enemy = w.Spawn({0, 0, 0});
  EnemyHealthBar* bar = enemy->gameObject().GetComponentInChildren<EnemyHealthBar>();
  ASSERT_NE(bar, nullptr);
  auto* canvas = bar->gameObject().GetComponent<gb::Canvas>();
  EXPECT_FALSE(canvas->enabled());
  // The bar shows the share of binds left, with three to kill: after one it is (3 - 1) / 3, after
  // two 1 / 3.
  for (float expected : {2.0f / 3, 1.0f / 3}) {
    enemy->Bound({0, 0, 1});
    EXPECT_TRUE(canvas->enabled());
    EXPECT_NEAR(bar->Fill->fillAmount, expected, 1e-6f);
  }
  // The third bind kills and destroys the bar within the call, so the check needs a reference that
  // turns empty instead of a pointer left dangling.
  const gb::Ref<EnemyHealthBar> ref = bar;
  enemy->Bound({0, 0, 1});
  EXPECT_FALSE(ref);
}

// The caller's vector owns the clip, and the returned pointer holds as long as that vector does;
// growing it moves the owners, not the clips. The 800 samples at 8000 per second last 0.1 s.
gb::AudioClip* Clip(std::vector<std::unique_ptr<gb::AudioClip>>& keep, const std::string& name) {
  keep.push_back(gb::AudioClip::FromSamples(name, 8000, 1, std::vector<std::int16_t>(800, 100)));
  return keep.back().get();
}

int PlayedNamed(const gb::test::TestContext& ctx, const std::string& name) {
  int n = 0;
  for (const auto& p : ctx.audio.played()) n += p.clip == name;
  return n;
}

TEST(EnemySoundsTest, EachObstacleThudsOnceAndOnlyWhileAlive) {
  EnemyWorld w;
  std::vector<std::unique_ptr<gb::AudioClip>> clips;
  gb::AudioClip* thud = Clip(clips, "thud");
  Enemy* enemy = w.Spawn({0, 0, 0}, [&](Enemy& e) { e.gameObject().GetComponent<EnemySounds>()->hitSounds = {thud}; });
  // Calls the bone's relay by hand instead of through physics, so that the impulse is exact. The
  // assert inside returns from the lambda alone, not from the test.
  auto hit = [&](const char* bone, gb::GameObject* other, float impulse) {
    auto* relay = EnemyWorld::Bone(enemy, bone)->gameObject().GetComponent<BoneCollisionProvider>();
    ASSERT_NE(relay, nullptr);
    gb::Collision collision;
    collision.gameObject = other;
    collision.impulse = {0, impulse, 0};
    relay->enterCallback(collision);
  };
  const int obstacleLayer = gb::PhysicsLayers::NameToLayer("Obstacle");
  gb::GameObject* wall = w.engine.CreateGameObject("wall");
  wall->SetLayer(obstacleLayer);
  gb::GameObject* crate = w.engine.CreateGameObject("crate");
  crate->SetLayer(obstacleLayer);
  gb::GameObject* floor = w.engine.CreateGameObject("floor");

  struct Step {
    const char* bone;
    gb::GameObject* other;
    float impulse;
    // Running total after the step, not the number of thuds the step adds.
    int thuds;
  };
  // The soft hit does not use the wall up: the first hard one still thuds, and after that the wall
  // is silent.
  const Step steps[] = {{"Head", wall, 1.5f, 0},   // too soft
                        {"Head", floor, 5, 0},     // not an obstacle
                        {"Head", wall, 5, 1},
                        {"LeftLeg", wall, 5, 1},   // the same obstacle through another bone
                        {"LeftLeg", crate, 5, 2}};
  for (const Step& s : steps) {
    hit(s.bone, s.other, s.impulse);
    EXPECT_EQ(PlayedNamed(w.ctx, "thud"), s.thuds) << s.bone << " on " << s.other->name();
  }
  // A fresh obstacle, since the wall and the crate have had their thud and would be silent even on
  // a live enemy.
  gb::GameObject* rock = w.engine.CreateGameObject("rock");
  rock->SetLayer(obstacleLayer);
  enemy->Kill({0, 0, 1});
  hit("Head", rock, 5);
  EXPECT_EQ(PlayedNamed(w.ctx, "thud"), 2) << "a dead enemy's bones are silent";
}

TEST(EnemySoundsTest, ABoneStruckByAFlyingObstacleThuds) {
  EnemyWorld w;
  // Here the collision comes from the physics itself. Without gravity the crate keeps its height
  // of 1.7 and flies straight at the enemy; at 8 m/s its front face, starting at z = 1.8, would
  // reach z = 0 in about 0.23 s.
  w.physics.SetGravity({0, 0, 0});
  std::vector<std::unique_ptr<gb::AudioClip>> clips;
  gb::AudioClip* thud = Clip(clips, "thud");
  w.Spawn({0, 0, 0}, [&](Enemy& e) { e.gameObject().GetComponent<EnemySounds>()->hitSounds = {thud}; });
  gb::GameObject* crate = w.engine.CreateGameObject("crate");
  crate->SetLayer(gb::PhysicsLayers::NameToLayer("Obstacle"));
  crate->transform().SetPosition({0, 1.7f, 2});
  crate->AddComponent<gb::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
  auto* body = crate->AddComponent<gb::Rigidbody>();
  body->SetMass(2);
  body->SetVelocity({0, 0, -8});
  for (int i = 0; i < 40 && PlayedNamed(w.ctx, "thud") == 0; ++i) w.Frames(1);
  EXPECT_EQ(PlayedNamed(w.ctx, "thud"), 1);
}

TEST(EnemySoundsTest, EmptyListsStaySilentAndStrugglingStopsAtDeath) {
  for (bool withClips : {false, true}) {
    SCOPED_TRACE(withClips);
    EnemyWorld w;
    std::vector<std::unique_ptr<gb::AudioClip>> clips;
    Enemy* enemy = w.Spawn({0, 0, 0}, [&](Enemy& e) {
      auto* sounds = e.gameObject().GetComponent<EnemySounds>();
      if (!withClips) {
        sounds->angerSounds.clear();
        sounds->struggleSounds.clear();
        sounds->hitSounds.clear();
        sounds->deathSounds.clear();
        return;
      }
      sounds->angerSounds = {Clip(clips, "anger")};
      sounds->struggleSounds = {Clip(clips, "struggle")};
      sounds->deathSounds = {Clip(clips, "death")};
      sounds->deathVolume = 0.5f;
    });
    gb::LogCapture log;
    enemy->Bound({0, 0, 1});
    w.Seconds(4.5);  // angry after 0.5 s, a struggle sound at least every 4 s
    enemy->Kill({0, 0, 1});
    // Taken after the kill, so the death sound is included. The five seconds that follow exceed
    // the longest gap of 4 s between struggle sounds, so struggling that went on would raise the
    // count.
    const std::size_t atDeath = w.ctx.audio.played().size();
    w.Seconds(5);
    if (!withClips) {
      EXPECT_TRUE(w.ctx.audio.played().empty());
      EXPECT_EQ(log.Count(gb::LogLevel::Warning), 0);
      continue;
    }
    EXPECT_EQ(PlayedNamed(w.ctx, "anger"), 1);
    EXPECT_GE(PlayedNamed(w.ctx, "struggle"), 1);
    EXPECT_EQ(PlayedNamed(w.ctx, "death"), 1);
    EXPECT_EQ(w.ctx.audio.played().size(), atDeath) << "no struggling after death";
    // Nothing plays after death, so the last record is the death sound and carries deathVolume.
    EXPECT_FLOAT_EQ(w.ctx.audio.played().back().params.gain, 0.5f);
  }
}

TEST(EnemySkinSetterTest, BreakFreeEnemiesWearTheirOwnLook) {
  for (bool breakFree : {false, true}) {
    SCOPED_TRACE(breakFree);
    EnemyWorld w;
    Enemy* enemy = w.Spawn({0, 0, 0}, [&](Enemy& e) { e.ConfigBreakFree.Enabled = breakFree; });
    auto* skin = enemy->gameObject().GetComponent<EnemySkinSetter>();
    const EnemySkinSetter::Skin& worn = breakFree ? skin->skinBreakFree : skin->skinNormal;
    ASSERT_FALSE(skin->allProps.empty());
    for (const gb::Ref<gb::GameObject>& prop : skin->allProps) {
      bool shown = false;
      for (const gb::Ref<gb::GameObject>& p : worn.props) shown |= p == prop;
      EXPECT_EQ(prop->activeSelf(), shown) << prop->name();
    }
    ASSERT_NE(worn.SkinMat, nullptr);
    EXPECT_EQ(skin->renderer->sharedMaterial->color().r, worn.SkinMat->color.r);
    EXPECT_EQ(skin->renderer->sharedMaterial->GetColor("_BlendColor"), worn.SkinMat->blendColor)
        << "the angry look blends toward the skin's own colour";

    // Enemies of one look share its material until one of them changes: that one alone greys.
    Enemy* other = w.Spawn({3, 0, 0}, [&](Enemy& e) { e.ConfigBreakFree.Enabled = breakFree; });
    gb::SkinnedMeshRenderer* otherRenderer = other->gameObject().GetComponent<EnemySkinSetter>()->renderer.Get();
    EXPECT_EQ(otherRenderer->sharedMaterial, skin->renderer->sharedMaterial);
    // material() gives this renderer a copy of its own, so the change reaches neither the other
    // enemy nor the skin's asset. Written through sharedMaterial, it would grey every enemy that
    // shares the look.
    skin->renderer->material()->SetFloat("_GrayScale", 1);
    EXPECT_EQ(otherRenderer->sharedMaterial->GetFloat("_GrayScale"), 0.0f);
    EXPECT_EQ(worn.SkinMat->material()->GetFloat("_GrayScale"), 0.0f);
  }
}

TEST(EnemyPartsLookupTest, BonesAnswerForTheirEnemyFromStartUntilTheLookupGoes) {
  EnemyWorld w;
  Enemy* first = w.Spawn({0, 0, 0});
  Enemy* second = w.Spawn({2, 0, 0});
  gb::Rigidbody* head = EnemyWorld::Bone(first, "Head");
  EXPECT_EQ(EnemyPartsLookup::GetOwnerEnemy(head), nullptr) << "registered at Start";
  w.Frames(1);
  EXPECT_EQ(EnemyPartsLookup::GetOwnerEnemy(head), first);
  EXPECT_EQ(EnemyPartsLookup::GetOwnerEnemy(EnemyWorld::Bone(second, "Head")), second);
  EXPECT_EQ(EnemyPartsLookup::GetOwner(head), first->gameObject().GetComponent<EnemyPartsLookup>());
  // Each enemy registers 11 bones, so two make 22. Entries left by an earlier world would raise
  // the count too.
  EXPECT_EQ(EnemyPartsLookup::globalCache().size(), 22u);
  EXPECT_EQ(EnemyPartsLookup::globalEnemyCache().size(), 22u);
  EXPECT_EQ(EnemyPartsLookup::GetOwnerEnemy(nullptr), nullptr);

  w.engine.Destroy(&second->gameObject());
  w.Frames(1);
  EXPECT_EQ(EnemyPartsLookup::globalCache().size(), 11u);
  // Init() empties the cache of enemies while the first one is still alive, so its bones no longer
  // lead to it.
  EnemyPartsLookup::Init();
  EXPECT_EQ(EnemyPartsLookup::GetOwnerEnemy(head), nullptr);
  EXPECT_TRUE(EnemyPartsLookup::globalEnemyCache().empty());
}

}  // namespace
}  // namespace gluebound
