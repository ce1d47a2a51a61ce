// A level's frame at its busiest, and the navigation mesh each shipped level builds when it loads.
//
// BM_StageFrame: one frame of a stage in full swing, built from the game's own templates: the
// player standing at the stage (the level camera on it), 4 enemies walking at it on the navigation
// mesh, 2 ragdolls with 3 tapes each, 4 tapes stuck on a wall, the environment's ground, light and
// sky. The stage is built afresh every kFramesPerStage frames (untimed), so every timed frame has
// its enemies walking and its tapes stuck. Reported: the median and the 99th percentile of the
// frame's CPU time over every timed frame.
//
// BM_CrowdedStage/N: a fight that has grown: N enemies in one stage, half walking at the player on the
// navigation mesh, half dead ragdolls lying at rest with 3 tapes each, and N tapes frozen on walls at
// the stage's far end, with the level camera, the environment and visibility. The stage is built
// and left to settle (untimed) until the dead sleep and their tapes are frozen; then every frame is
// timed. Reported: median and p99 of a frame's main-thread CPU time (and of its wall time).
//
// BM_BulletStepAwake/N: the peer of BM_CrowdedStage/N: Bullet alone, stepping a world of its own
// that holds only what is awake in the stage's world once it has settled (the walkers' kinematic
// bones, moved along as they walk, and the static and kinematic scenery: ground and walls), with
// the same pair filter; nothing else of the frame.
//
// BM_HeavyLevelFrame: a frame of the shipped boss level (Level10) at its boss fight, loaded as a run
// loads it: the first stage's enemies are killed (untimed) and the player walks on to the boss's
// stage, where the boss and its 4 minions walk at it while every moving prop of the stage runs in
// view (a lift, a turntable, a swinging gate, a rope on a turning arm, a grinder with a crate on
// it), 10 tapes stuck on its wall, and a barrel goes off among the walkers every second. The level
// is loaded afresh every kHeavyFramesPerLoad frames (untimed), before the walkers arrive. Reported:
// median and p99 of a frame's main-thread CPU time (and of its wall time).
//
// BM_NavMeshBuildLevel/N: the navigation mesh build of the N-th shipped level scene.
//
// BM_ExplosionBlast/64/W: the blast of an explosion (`Explosion::Blast`: the sphere query around
// it and a push on every body found), with 64 dynamic boxes in its reach among W bodies in the
// world (the others stand in a grid around it, out of reach).
// BM_RawExplosionLoop/64/W: its peer: a plain loop pushing those 64 bodies, already in hand, with
// the same explosion force; no query.
#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "app/AssetRoot.h"
#include "app/FrameTimings.h"
#include "gluebound/enemies/Enemy.h"
#include "gluebound/enemies/EnemyPartsLookup.h"
#include "gluebound/player/Player.h"
#include "gluebound/props/Explosion.h"
#include "gluebound/stages/Stage.h"
#include "gluebound/tape/Tape.h"
#include "gluebound/tape/TapeCloth.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/spline/Spline.h"

namespace {

using Clock = std::chrono::steady_clock;
using gluebound::Enemy;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWalkers = 4;
constexpr int kRagdolls = 2;
constexpr int kTapes = 10;
// Long enough for the tapes to fly and stick before timing starts, short enough that the walkers
// are still on their way when the stage is built again.
constexpr int kSettleFrames = 30;
constexpr int kFramesPerStage = 180;

gb::GameObject* Spawn(const char* templ, const glm::vec3& at) {
  gb::GameObject* object = gb::Instantiate(templ, nullptr);
  if (object) object->transform().SetPosition(at);
  return object;
}

glm::vec3 Chest(const Enemy& enemy) { return enemy.transform().position() + glm::vec3(0, 1.2f, 0); }

// A tape thrown level from 2.5 m in front of `target`, flat across it.
void ThrowAt(gb::Engine& engine, const glm::vec3& target, const glm::vec3& from) {
  gb::GameObject* object = Spawn("templates/Tape.json", from);
  auto* tape = object ? object->GetComponent<gluebound::Tape>() : nullptr;
  if (!tape) return;
  tape->SetSize(0.9f);
  engine.Frame(kFrame);
  tape->Throw(glm::normalize(target - from));
}

class StageScene {
public:
  StageScene() {
    _engine.scenes().SetAssetRoot(gluebound::DefaultAssetRoot());
    gluebound::EnemyPartsLookup::ClearCache();
    Spawn("templates/level/Environment.json", {0, 0, 0});
    gb::GameObject* path = _engine.CreateGameObject("Path");
    path->AddComponent<gb::Spline>()->points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    gb::GameObject* stageObject = _engine.CreateGameObject("Stage");
    auto* stage = stageObject->AddComponent<gluebound::Stage>();
    gb::GameObject* player = Spawn("templates/Player.json", {0, 0, 0});

    std::vector<Enemy*> walkers, ragdolls;
    for (int i = 0; i < kWalkers + kRagdolls; ++i) {
      const float x = -3.75f + 1.5f * static_cast<float>(i);
      gb::GameObject* object = Spawn("templates/Enemy.json", {x, 0, 9.0f + 0.5f * static_cast<float>(i % 2)});
      object->transform().SetRotation(glm::quat(glm::vec3(0, glm::pi<float>(), 0)));
      Enemy* enemy = object->GetComponent<Enemy>();
      (i < kWalkers ? walkers : ragdolls).push_back(enemy);
    }
    for (int i = 0; i < 10; ++i) _engine.Frame(kFrame);  // the mesh builds, the agents join it
    if (auto* p = player->GetComponent<gluebound::Player>()) p->BeginStage(stage);
    for (Enemy* enemy : ragdolls) enemy->Kill({0, 0, 1});
    for (Enemy* enemy : walkers) enemy->Aggression();

    // A tape on a walker binds it and, draping, locks its legs: it would stop. The walkers stay
    // free; the tapes go on the ragdolls (thrown as they fall) and on a wall beside the stage.
    Spawn("templates/props/WoodWall.json", {-7, 0, 8});
    for (int i = 0; i < kTapes; ++i) {
      const glm::vec3 target = i < 6 ? Chest(*ragdolls[static_cast<std::size_t>(i % kRagdolls)])
                                     : glm::vec3(-7, 0.6f + 0.4f * static_cast<float>(i - 6), 8);
      ThrowAt(_engine, target, target - glm::vec3(0.6f, 0, 2.5f));
    }
    for (int i = 0; i < kSettleFrames; ++i) _engine.Frame(kFrame);
    _walkers = walkers;
    for (const Enemy* e : walkers) _starts.push_back(e->transform().position());
  }
  ~StageScene() { gluebound::EnemyPartsLookup::ClearCache(); }

  gb::Engine& engine() { return _engine; }
  int walking() const {
    int walking = 0;
    for (std::size_t i = 0; i < _walkers.size(); ++i)
      walking += _walkers[i]->state() == Enemy::State::MoveToPlayer &&
                 glm::distance(_walkers[i]->transform().position(), _starts[i]) > 0.5f;
    return walking;
  }
  int tapesStuck() {
    int stuck = 0;
    for (const gluebound::Tape* tape : _engine.FindObjectsOfType<gluebound::Tape>())
      stuck += tape->tapeCloth() && !tape->tapeCloth()->AllAttachedBodies.empty();
    return stuck;
  }
private:
  gb::Engine _engine;
  std::vector<Enemy*> _walkers;
  std::vector<glm::vec3> _starts;  // where the walkers stood when timing began
};

void BM_StageFrame(benchmark::State& state) {
  gb::LogCapture quiet;
  std::unique_ptr<StageScene> stage;
  int framesOnStage = kFramesPerStage;
  gluebound::FrameTimings frameMs, wallMs;
  frameMs.Reserve(static_cast<std::size_t>(state.max_iterations));
  wallMs.Reserve(static_cast<std::size_t>(state.max_iterations));
  int walkingSeen = kWalkers;
  int stuckSeen = kTapes;
  for (auto _ : state) {
    if (framesOnStage == kFramesPerStage) {
      state.PauseTiming();
      walkingSeen = std::min(walkingSeen, stage ? stage->walking() : kWalkers);
      stuckSeen = std::min(stuckSeen, stage ? stage->tapesStuck() : kTapes);
      stage.reset();
      stage = std::make_unique<StageScene>();
      framesOnStage = 0;
      state.ResumeTiming();
    }
    const gluebound::FrameStopwatch watch;
    stage->engine().Frame(kFrame);
    frameMs.Add(watch.CpuMs());
    wallMs.Add(watch.WallMs());
    ++framesOnStage;
  }
  state.counters["median_ms"] = frameMs.Median();
  state.counters["p99_ms"] = frameMs.Percentile(0.99);
  state.counters["wall_median_ms"] = wallMs.Median();
  state.counters["wall_p99_ms"] = wallMs.Percentile(0.99);
  // Walkers still walking, and well on their way, at the end of each stage's run (the fewest seen):
  // the frames timed are frames of a fight.
  state.counters["walking"] = walkingSeen;
  state.counters["tapesStuck"] = stuckSeen;
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond)->Iterations(kFramesPerStage * 5);


// --- a crowded stage -----------------------------------------------------------------------------

constexpr int kCrowdedFrames = 600;
constexpr int kTapesPerDead = 3;

// Tapes thrown level along +z at each target from 2.5 m before it (and a little to its left), all
// made in one frame and thrown in the next.
void ThrowAll(gb::Engine& engine, const std::vector<glm::vec3>& targets) {
  std::vector<gluebound::Tape*> tapes;
  for (const glm::vec3& target : targets) {
    gb::GameObject* object = Spawn("templates/Tape.json", target - glm::vec3(0.45f, 0, 2.5f));
    auto* tape = object ? object->GetComponent<gluebound::Tape>() : nullptr;
    if (!tape) continue;
    tape->SetSize(0.9f);
    tapes.push_back(tape);
  }
  engine.Frame(kFrame);
  for (gluebound::Tape* tape : tapes) tape->Throw({0, 0, 1});
}

class CrowdedStage {
public:
  explicit CrowdedStage(int enemies) {
    _engine.scenes().SetAssetRoot(gluebound::DefaultAssetRoot());
    gluebound::EnemyPartsLookup::ClearCache();
    Spawn("templates/level/Environment.json", {0, 0, 0});
    gb::GameObject* path = _engine.CreateGameObject("Path");
    path->AddComponent<gb::Spline>()->points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    auto* stage = _engine.CreateGameObject("Stage")->AddComponent<gluebound::Stage>();
    gb::GameObject* player = Spawn("templates/Player.json", {0, 0, 0});

    // The walkers stand 30 m and more off and turn on the player once the dead lie still, so they
    // are still on their way when timing ends; the dead lie behind them, fallen away from them, out
    // of their reach; the walls stand at the far end.
    const int walkers = enemies / 2, dead = enemies - walkers;
    auto enemy = [&](const glm::vec3& at) {
      gb::GameObject* object = Spawn("templates/Enemy.json", at);
      object->transform().SetRotation(glm::quat(glm::vec3(0, glm::pi<float>(), 0)));
      return object->GetComponent<Enemy>();
    };
    for (int i = 0; i < walkers; ++i)
      _walkers.push_back(enemy({-4.8f + 1.2f * static_cast<float>(i % 9), 0, 30.0f + 1.2f * static_cast<float>(i / 9)}));
    for (int i = 0; i < dead; ++i)
      _dead.push_back(enemy({-10.5f + 3.0f * static_cast<float>(i % 8), 0, 55.0f + 2.5f * static_cast<float>(i / 8)}));
    std::vector<glm::vec3> wallSpots;
    for (int w = 0; static_cast<int>(wallSpots.size()) < enemies; ++w) {
      const glm::vec3 at{-9.0f + 4.5f * static_cast<float>(w % 5), 0, 100.0f + 3.0f * static_cast<float>(w / 5)};
      Spawn("templates/props/WoodWall.json", at);
      for (int k = 0; k < 16 && static_cast<int>(wallSpots.size()) < enemies; ++k)
        wallSpots.push_back(at + glm::vec3(-1.5f + static_cast<float>(k % 4), 0.3f + 0.4f * static_cast<float>(k / 4), -0.2f));
    }
    for (int i = 0; i < 10; ++i) _engine.Frame(kFrame);  // the mesh builds, the agents join it
    if (auto* p = player->GetComponent<gluebound::Player>()) p->BeginStage(stage);
    for (Enemy* e : _dead) e->Kill({0, 0, 1});

    std::vector<glm::vec3> deadSpots;
    for (Enemy* e : _dead)
      for (int k = 0; k < kTapesPerDead; ++k) deadSpots.push_back(Chest(*e) - glm::vec3(0, 0.25f * static_cast<float>(k), 0));
    ThrowAll(_engine, deadSpots);
    ThrowAll(_engine, wallSpots);
    // Until the dead sleep and every tape that stuck is frozen (at most 12 s).
    for (int f = 0; f < 720 && !(f > 60 && Settled()); ++f) _engine.Frame(kFrame);
    // Only now the living turn on the player: ten seconds of walking leave them short of him.
    for (Enemy* e : _walkers) e->Aggression();
    for (int i = 0; i < 30; ++i) _engine.Frame(kFrame);
    for (const Enemy* e : _walkers) _starts.push_back(e->transform().position());
  }
  ~CrowdedStage() { gluebound::EnemyPartsLookup::ClearCache(); }

  gb::Engine& engine() { return _engine; }
  const std::vector<Enemy*>& walkers() const { return _walkers; }

  int walking() const {
    int walking = 0;
    for (std::size_t i = 0; i < _walkers.size(); ++i)
      walking += _walkers[i]->state() == Enemy::State::MoveToPlayer &&
                 glm::distance(_walkers[i]->transform().position(), _starts[i]) > 0.5f;
    return walking;
  }
  // Of the dead enemies' bodies, how many sleep.
  double deadAsleep() const {
    int asleep = 0, bodies = 0;
    for (const Enemy* e : _dead)
      for (const gb::Rigidbody* b : e->gameObject().GetComponentsInChildren<gb::Rigidbody>(true)) {
        ++bodies;
        asleep += b->IsSleeping();
      }
    return bodies ? static_cast<double>(asleep) / bodies : 0.0;
  }
  int tapesFrozen() {
    int frozen = 0;
    for (const gluebound::Tape* tape : _engine.FindObjectsOfType<gluebound::Tape>())
      frozen += tape->tapeCloth() && tape->tapeCloth()->IsFreezed();
    return frozen;
  }
  int tapesStuck() {
    int stuck = 0;
    for (const gluebound::Tape* tape : _engine.FindObjectsOfType<gluebound::Tape>())
      stuck += tape->tapeCloth() && !tape->tapeCloth()->AllAttachedBodies.empty();
    return stuck;
  }

private:
  bool Settled() {
    if (deadAsleep() < 1.0) return false;
    for (const gluebound::Tape* tape : _engine.FindObjectsOfType<gluebound::Tape>())
      if (tape->tapeCloth() && !tape->tapeCloth()->AllAttachedBodies.empty() && !tape->tapeCloth()->IsFreezed())
        return false;
    return true;
  }

  gb::Engine _engine;
  std::vector<Enemy*> _walkers, _dead;
  std::vector<glm::vec3> _starts;
};

void BM_CrowdedStage(benchmark::State& state) {
  gb::LogCapture quiet;
  const int enemies = static_cast<int>(state.range(0));
  CrowdedStage stage(enemies);
  state.counters["deadAsleep"] = stage.deadAsleep();
  state.counters["tapesStuck"] = stage.tapesStuck();
  state.counters["tapesFrozen"] = stage.tapesFrozen();
  gluebound::FrameTimings cpuMs, wallMs;
  cpuMs.Reserve(kCrowdedFrames);
  wallMs.Reserve(kCrowdedFrames);
  for (auto _ : state) {
    const gluebound::FrameStopwatch watch;
    stage.engine().Frame(kFrame);
    cpuMs.Add(watch.CpuMs());
    wallMs.Add(watch.WallMs());
  }
  state.counters["median_ms"] = cpuMs.Median();
  state.counters["p99_ms"] = cpuMs.Percentile(0.99);
  state.counters["wall_median_ms"] = wallMs.Median();
  state.counters["wall_p99_ms"] = wallMs.Percentile(0.99);
  // The frames timed are frames of a fight: walkers still on their way, the dead still asleep.
  state.counters["walking"] = stage.walking();
  state.counters["deadAsleepAtEnd"] = stage.deadAsleep();
}
BENCHMARK(BM_CrowdedStage)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(kCrowdedFrames);

// The stage's pair rule, for the peer world: layers that collide, and something dynamic in the pair.
struct PeerFilter : btOverlapFilterCallback {
  const gb::PhysicsLayers* layers = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!layers->Collide(a->getUserIndex2(), b->getUserIndex2())) return false;
    return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
  }
};

void BM_BulletStepAwake(benchmark::State& state) {
  gb::LogCapture quiet;
  CrowdedStage stage(static_cast<int>(state.range(0)));
  gb::PhysicsWorld& physics = gb::PhysicsWorld::Of(stage.engine());
  btDiscreteDynamicsWorld& source = physics.bulletWorld();

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  PeerFilter filter;
  filter.layers = &physics.layers();
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(source.getGravity());

  // Copies of what is awake or still, on the same shapes: a sleeping body is left out.
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  // Only the walkers' bones move: along -z at the walking speed, as the crowd goes at the player.
  std::set<const void*> walkerBones;
  for (const Enemy* e : stage.walkers())
    for (const gb::Rigidbody* b : e->gameObject().GetComponentsInChildren<gb::Rigidbody>(true)) walkerBones.insert(b);
  std::vector<btRigidBody*> walking;
  int copied = 0;
  const btCollisionObjectArray& all = source.getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) {
    const btCollisionObject* o = all[i];
    if (o->getActivationState() == ISLAND_SLEEPING && !o->isStaticOrKinematicObject()) continue;
    const btRigidBody* body = btRigidBody::upcast(o);
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) continue;  // triggers
    if (body) {
      btRigidBody::btRigidBodyConstructionInfo info(body->getMass(), nullptr,
                                                    const_cast<btCollisionShape*>(body->getCollisionShape()),
                                                    body->getLocalInertia());
      info.m_startWorldTransform = body->getWorldTransform();
      auto copy = std::make_unique<btRigidBody>(info);
      copy->setCollisionFlags(body->getCollisionFlags());
      copy->setUserIndex2(body->getUserIndex2());
      if (walkerBones.count(body->getUserPointer())) {
        copy->forceActivationState(DISABLE_DEACTIVATION);
        walking.push_back(copy.get());
      }
      world.addRigidBody(copy.get());
      objects.push_back(std::move(copy));
    } else {
      auto copy = std::make_unique<btCollisionObject>();
      copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
      copy->setWorldTransform(o->getWorldTransform());
      copy->setUserIndex2(o->getUserIndex2());
      world.addCollisionObject(copy.get());
      objects.push_back(std::move(copy));
    }
    ++copied;
  }
  const float step = static_cast<float>(kFrame);
  const btVector3 stride(0, 0, -1.5f * step);
  for (auto _ : state) {
    for (btRigidBody* rb : walking) {
      btTransform t = rb->getWorldTransform();
      t.setOrigin(t.getOrigin() + stride);
      rb->setWorldTransform(t);
    }
    world.stepSimulation(step, 0, step);
  }
  state.counters["objects"] = copied;
  state.counters["movingBones"] = static_cast<double>(walking.size());
  for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_BulletStepAwake)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(kCrowdedFrames);

// --- the shipped boss level ------------------------------------------------------------------------

constexpr int kHeavyFramesPerLoad = 300;
constexpr int kHeavyLoads = 3;
constexpr int kBlastEvery = 60;  // frames: a second

class HeavyLevel {
public:
  HeavyLevel() {
    gb::SceneManager& scenes = _engine.scenes();
    scenes.SetAssetRoot(gluebound::DefaultAssetRoot());
    gluebound::EnemyPartsLookup::ClearCache();
    if (!scenes.LoadBuildList()) return;
    const gb::BuildList& list = scenes.buildList();
    for (int i = list.firstLevel; list.HasLevelScenes() && i <= list.lastLevel; ++i)
      if (scenes.SceneNameAt(i) == "Level10" && scenes.LoadScene(i)) _loaded = true;
    if (!_loaded) return;
    for (int i = 0; i < 10; ++i) _engine.Frame(kFrame);  // the mesh builds, the agents join it
    gb::GameObject* bossStage = nullptr;
    for (gluebound::Stage* stage : _engine.FindObjectsOfType<gluebound::Stage>())
      if (stage->gameObject().name() == "BossStage") bossStage = &stage->gameObject();
    if (!bossStage) return;
    // The first stage falls at once; the player walks on to the boss and stops there.
    for (Enemy* enemy : _engine.FindObjectsOfType<Enemy>())
      if (const gb::Transform* parent = enemy->transform().parent(); parent && parent->gameObject().name() == "Stage1")
        enemy->Kill({0, 0, 1});
    const gluebound::Player* player = _engine.FindObjectOfType<gluebound::Player>();
    for (int i = 0; i < 600 && player && player->state() != gluebound::Player::State::Stage; ++i) _engine.Frame(kFrame);
    for (int i = 0; i < 30 && player && player->currentStage() && player->currentStage()->Enemies().empty(); ++i)
      _engine.Frame(kFrame);
    for (Enemy* enemy : _engine.FindObjectsOfType<Enemy>())
      if (enemy->transform().IsChildOf(&bossStage->transform())) {
        enemy->Aggression();
        _walkers.push_back(enemy);
      }
    // The tapes go on the stage's wood wall, where they stay for the whole run.
    for (gb::Transform* child : bossStage->transform().children())
      if (child->gameObject().name() == "WoodWall") _wall = child->position();
    for (int i = 0; i < kTapes; ++i) {
      const glm::vec3 target = _wall + glm::vec3(-0.8f + 0.4f * static_cast<float>(i % 5), 0.6f + 0.5f * static_cast<float>(i / 5), 0);
      ThrowAt(_engine, target, target - glm::vec3(0.6f, 0, 2.5f));
    }
    for (int i = 0; i < kSettleFrames; ++i) _engine.Frame(kFrame);
    _ready = true;
  }
  ~HeavyLevel() { gluebound::EnemyPartsLookup::ClearCache(); }

  bool ready() const { return _ready; }
  gb::Engine& engine() { return _engine; }
  // A barrel among the walkers, set to go off in the next frame.
  void PlantBarrel() {
    glm::vec3 at{0.0f};
    for (const Enemy* e : _walkers) at += e->transform().position() / static_cast<float>(_walkers.size());
    gb::GameObject* barrel = Spawn("templates/props/ExplosiveBarrel.json", at + glm::vec3(2.5f, 0, 1.0f));
    if (auto* explosion = barrel ? barrel->GetComponent<gluebound::Explosion>() : nullptr) {
      explosion->autoExplosion = 0;
      explosion->SetEnabled(true);
      ++_blasts;
    }
  }
  int blasts() const { return _blasts; }
  int walking() const {
    int walking = 0;
    for (const Enemy* e : _walkers) walking += e->state() == Enemy::State::MoveToPlayer;
    return walking;
  }
  int tapesStuck() {
    int stuck = 0;
    for (const gluebound::Tape* tape : _engine.FindObjectsOfType<gluebound::Tape>())
      stuck += tape->tapeCloth() && !tape->tapeCloth()->AllAttachedBodies.empty();
    return stuck;
  }

private:
  gb::Engine _engine;
  bool _loaded = false;
  bool _ready = false;
  std::vector<Enemy*> _walkers;
  glm::vec3 _wall{0.0f};
  int _blasts = 0;
};

void BM_HeavyLevelFrame(benchmark::State& state) {
  gb::LogCapture quiet;
  std::unique_ptr<HeavyLevel> level;
  int framesInLevel = kHeavyFramesPerLoad;
  gluebound::FrameTimings frameMs, wallMs;
  frameMs.Reserve(static_cast<std::size_t>(state.max_iterations));
  wallMs.Reserve(static_cast<std::size_t>(state.max_iterations));
  int walkingSeen = 5, stuckSeen = kTapes, blasts = 0;
  for (auto _ : state) {
    if (framesInLevel == kHeavyFramesPerLoad) {
      state.PauseTiming();
      if (level) {
        walkingSeen = std::min(walkingSeen, level->walking());
        stuckSeen = std::min(stuckSeen, level->tapesStuck());
        blasts += level->blasts();
      }
      level.reset();
      level = std::make_unique<HeavyLevel>();
      framesInLevel = 0;
      state.ResumeTiming();
      if (!level->ready()) {
        state.SkipWithError("the boss level did not load or has no boss stage");
        break;
      }
    }
    if (framesInLevel % kBlastEvery == 0) {
      state.PauseTiming();
      level->PlantBarrel();
      state.ResumeTiming();
    }
    const gluebound::FrameStopwatch watch;
    level->engine().Frame(kFrame);
    frameMs.Add(watch.CpuMs());
    wallMs.Add(watch.WallMs());
    ++framesInLevel;
  }
  if (level) {
    walkingSeen = std::min(walkingSeen, level->walking());
    stuckSeen = std::min(stuckSeen, level->tapesStuck());
    blasts += level->blasts();
  }
  state.counters["median_ms"] = frameMs.Median();
  state.counters["p99_ms"] = frameMs.Percentile(0.99);
  state.counters["wall_median_ms"] = wallMs.Median();
  state.counters["wall_p99_ms"] = wallMs.Percentile(0.99);
  // The fewest walkers (boss and minions) still walking and tapes still stuck at the end of a
  // load's run, and the blasts: the frames timed are frames of that fight.
  state.counters["walking"] = walkingSeen;
  state.counters["tapesStuck"] = stuckSeen;
  state.counters["blasts"] = blasts;
}
BENCHMARK(BM_HeavyLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(kHeavyFramesPerLoad * kHeavyLoads);

// The build list's level scenes, first to last.
std::vector<int> LevelScenes() {
  gb::LogCapture quiet;
  gb::Engine engine;
  engine.scenes().SetAssetRoot(gluebound::DefaultAssetRoot());
  std::vector<int> levels;
  if (!engine.scenes().LoadBuildList()) return levels;
  const gb::BuildList& list = engine.scenes().buildList();
  for (int i = list.firstLevel; list.HasLevelScenes() && i <= list.lastLevel; ++i) levels.push_back(i);
  return levels;
}

// A blast's world: `inReach` boxes within 4 m of the origin and the rest of `total` on a grid
// 2 m apart beyond 8 m, all dynamic, with no gravity so that nothing settles differently.
class BlastWorld {
public:
  static constexpr float kRadius = 5;
  BlastWorld(int inReach, int total) {
    gb::PhysicsWorld& physics = gb::PhysicsWorld::Of(_engine);
    physics.SetGravity({0, 0, 0});
    gb::Random random(7);
    for (int i = 0; i < total; ++i) {
      glm::vec3 at;
      if (i < inReach) {
        at = random.InsideUnitSphere() * 3.5f;
      } else {
        // Rings of a square grid on the ground, from 8 m out.
        const int k = i - inReach;
        const int side = 200;
        at = {-200.0f + 2.0f * static_cast<float>(k % side), 0, 10.0f + 2.0f * static_cast<float>(k / side)};
      }
      gb::GameObject* o = _engine.CreateGameObject("box");
      o->transform().SetPosition(at);
      o->AddComponent<gb::BoxCollider>()->SetSize(glm::vec3(0.4f));
      auto* body = o->AddComponent<gb::Rigidbody>();
      if (i < inReach) _inReach.push_back(body);
    }
    gb::GameObject* barrel = _engine.CreateGameObject("barrel");
    _explosion = barrel->AddComponent<gluebound::Explosion>();
    _explosion->radius = kRadius;
    _explosion->SetEnabled(false);
    _engine.Frame(kFrame);
    physics.Sync();  // builds the bodies now, not in the first timed blast
  }
  gluebound::Explosion& explosion() { return *_explosion; }
  const std::vector<gb::Rigidbody*>& inReach() const { return _inReach; }

private:
  gb::Engine _engine;
  gluebound::Explosion* _explosion = nullptr;
  std::vector<gb::Rigidbody*> _inReach;
};

void BM_ExplosionBlast(benchmark::State& state) {
  BlastWorld world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int pushed = 0;
  for (auto _ : state) pushed = world.explosion().Blast();
  if (pushed != state.range(0)) state.SkipWithError("the blast did not find exactly the bodies in reach");
}
BENCHMARK(BM_ExplosionBlast)->Args({64, 1000})->Args({64, 10000});

void BM_RawExplosionLoop(benchmark::State& state) {
  BlastWorld world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const float force = world.explosion().force;
  for (auto _ : state)
    for (gb::Rigidbody* body : world.inReach()) body->AddExplosionForce(force, {0, 0, 0}, BlastWorld::kRadius);
}
BENCHMARK(BM_RawExplosionLoop)->Args({64, 1000})->Args({64, 10000});

void BM_NavMeshBuildLevel(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  engine.scenes().SetAssetRoot(gluebound::DefaultAssetRoot());
  const int buildIndex = static_cast<int>(state.range(0));
  if (!engine.scenes().LoadBuildList() || !engine.scenes().LoadScene(buildIndex)) {
    state.SkipWithError("the level scene did not load");
    return;
  }
  state.SetLabel(engine.scenes().SceneNameAt(buildIndex));
  gb::NavMesh& mesh = gb::NavMesh::Of(engine);
  for (auto _ : state) benchmark::DoNotOptimize(mesh.Rebuild());
}

void RegisterLevelBuilds() {
  for (int buildIndex : LevelScenes())
    benchmark::RegisterBenchmark("BM_NavMeshBuildLevel", BM_NavMeshBuildLevel)->Arg(buildIndex)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterLevelBuilds();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
