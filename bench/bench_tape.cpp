// One thrown tape in the world a level puts in front of it (ground, a wall, an 11-capsule
// kinematic humanoid), per step of its simulation, beside Bullet's own soft-body cloth in a
// soft-rigid world with the same bodies. Grids are <SizeX> x 5 nodes. Heap allocations per step
// after the throw are counted (operator new and Bullet's allocator).
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletSoftBody/btDefaultSoftBodySolver.h>
#include <BulletSoftBody/btSoftBodyHelpers.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include "gluebound/tape/TapeCloth.h"
#include "gluebound/tape/TapeConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/CountingAllocator.h"
#include "support/PhysicsBuilders.h"

using gb::test::BulletFree;
using gb::test::CountedBulletAlloc;
using gb::test::g_allocations;


namespace {

using gluebound::TapeCloth;

constexpr float kSpacing = 0.3f;
constexpr float kWidth = 1.2f;  // five rows at this spacing
// Only the Bullet side reads this. TapeCloth::Simulate takes no step argument, so a change here
// alters the soft-body runs alone and the two sides stop being comparable.
constexpr float kStep = 0.02f;
constexpr float kThrowSpeed = 0.62f;  // per step, the default remote value
constexpr int kWrapSteps = 60;
constexpr int kSettleSteps = 600;

// Four nodes have three gaps, so the length is 0.91. The extra 0.01 puts length over spacing a
// little above the whole number (3.03), where an exact multiple could round to just below it.
float LengthFor(int sizeX) { return static_cast<float>(sizeX - 1) * kSpacing + 0.01f; }

using gb::test::kHumanoid;
using gb::test::kHumanoidSpine;
// Centres and full sizes: the ground's top is at y 0 (-0.5 plus half of 1), and the wall's near
// face at z 3.75.
const glm::vec3 kGroundAt{0, -0.5f, 0}, kGroundSize{40, 1, 40};
const glm::vec3 kWallAt{0, 2, 4}, kWallSize{8, 4, 0.5f};

// Our world: the bodies, and one tape cloth on an object of its own.
struct TapeWorld {
  gb::LogCapture quiet;
  gb::Engine engine;
  // Bound from engine in its initializer, so it has to stay declared after it.
  gb::PhysicsWorld& physics = gb::PhysicsWorld::Of(engine);
  gluebound::TapeConfig config;

  TapeWorld() {
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    config._collisionMask = gb::kAllLayers;
    Box(kGroundAt, kGroundSize);
    Box(kWallAt, kWallSize);
    gb::test::AddCapsuleHumanoid(engine);
    physics.Sync();
  }
  void Box(const glm::vec3& at, const glm::vec3& size) {
    gb::test::AddBox(engine, "box", at, size, gb::test::Motion::Static);
  }
  /// A sheet facing +z with its length along x, its middle at `middle`, thrown along `dir`.
  TapeCloth* Throw(int sizeX, const glm::vec3& middle, const glm::vec3& dir) {
    gb::GameObject* o = engine.CreateGameObject("tape");
    o->transform().SetPosition(middle - glm::vec3(LengthFor(sizeX) / 2, 0, 0));
    auto* cloth = o->AddComponent<TapeCloth>();
    cloth->Config = &config;
    cloth->Generate({LengthFor(sizeX), kWidth}, kSpacing);
    cloth->Throw(dir);
    return cloth;
  }
  /// Thrown at the humanoid's chest from 3 m: steps until the first node sticks.
  TapeCloth* ThrowAtHumanoid(int sizeX) {
    TapeCloth* cloth = Throw(sizeX, {0, 1.3f, -3}, {0, 0, 1});
    while (cloth->AllAttachedBodies.empty()) cloth->Simulate();
    return cloth;
  }
};

// Averages over the whole timed loop, so the caller reads g_allocations right before the loop and
// calls this right after it. 50 allocations in 1,000 iterations show as 0.05.
void Report(benchmark::State& state, long allocationsBefore) {
  state.counters["allocs/step"] =
      static_cast<double>(g_allocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
}

void BM_TapeFlight(benchmark::State& state) {
  TapeWorld w;
  // Up and away from everything: the broad tests find nothing.
  TapeCloth* cloth = w.Throw(static_cast<int>(state.range(0)), {0, 10, -10}, {0, 0, -1});
  long before = g_allocations.load();
  for (auto _ : state) cloth->Simulate();
  Report(state, before);
}

// Measures the first 60 steps after the first touch, over and over. A single long run would soon
// be timing a settled tape, which is BM_TapeSettled's job.
void BM_TapeWrap(benchmark::State& state) {
  TapeWorld w;
  const int sizeX = static_cast<int>(state.range(0));
  TapeCloth* cloth = w.ThrowAtHumanoid(sizeX);
  int step = 0;
  long allocations = 0;
  for (auto _ : state) {
    if (step == kWrapSteps) {  // replay: a fresh tape up to its first touch
      state.PauseTiming();
      // The old tape goes and the engine runs a zero-length frame before the next throw, all with
      // the clock paused. The old pointer is dead from here until it is reassigned.
      w.engine.Destroy(&cloth->gameObject());
      w.engine.Frame(0);
      cloth = w.ThrowAtHumanoid(sizeX);
      step = 0;
      state.ResumeTiming();
    }
    // Counted around the one call rather than across the loop, since a replay creates and throws a
    // new tape inside it. That is also why Report is not used here.
    const long before = g_allocations.load();
    cloth->Simulate();
    allocations += g_allocations.load() - before;
    ++step;
  }
  state.counters["allocs/step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Runs a fixed 600 steps past the first touch; nothing tests whether the sheet has really come to
// rest.
TapeCloth* Settled(TapeWorld& w, int sizeX) {
  TapeCloth* cloth = w.ThrowAtHumanoid(sizeX);
  for (int i = 0; i < kSettleSteps; ++i) cloth->Simulate();
  return cloth;
}

void BM_TapeSettled(benchmark::State& state) {
  TapeWorld w;
  TapeCloth* cloth = Settled(w, static_cast<int>(state.range(0)));
  long before = g_allocations.load();
  for (auto _ : state) cloth->Simulate();
  Report(state, before);
}

void BM_TapeConstraintsOnly(benchmark::State& state) {
  TapeWorld w;
  TapeCloth* cloth = Settled(w, static_cast<int>(state.range(0)));
  // Switched off only after settling, so the tape still starts from the pose that its attachments
  // gave it.
  cloth->AttachEnabled = false;  // integration and the constraint passes only
  long before = g_allocations.load();
  for (auto _ : state) cloth->Simulate();
  Report(state, before);
}

// Bullet's soft-body cloth in a soft-rigid world holding the same bodies.
struct SoftWorld {
  btSoftBodyRigidBodyCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDefaultSoftBodySolver softSolver;
  // Keeps the addresses of the five members above, so they must be declared before it and outlive
  // it.
  btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration, &softSolver};
  btSoftBodyWorldInfo info;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::unique_ptr<btSoftBody> cloth;
  // Not owned: it points at one of the entries in bodies.
  btRigidBody* spine = nullptr;

  explicit SoftWorld(bool gravity) {
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    const btVector3 g = gravity ? btVector3(0, -9.81f, 0) : btVector3(0, 0, 0);
    world.setGravity(g);
    info.m_gravity = g;
    info.m_broadphase = &broadphase;
    info.m_dispatcher = &dispatcher;
    info.m_sparsesdf.Initialize();
    AddBox(kGroundAt, kGroundSize);
    AddBox(kWallAt, kWallSize);
    for (const gb::test::HumanoidBone& b : kHumanoid) {
      const float core = std::max(0.0f, b.height - 2 * b.radius);
      std::unique_ptr<btCollisionShape> shape;
      if (b.axis == 0) shape = std::make_unique<btCapsuleShapeX>(b.radius, core);
      else shape = std::make_unique<btCapsuleShape>(b.radius, core);
      btRigidBody* body = Add(std::move(shape), b.at);
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
      if (&b == &kHumanoid[kHumanoidSpine]) spine = body;
    }
  }
  ~SoftWorld() {
    if (cloth) world.removeSoftBody(cloth.get());
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }
  void AddBox(const glm::vec3& at, const glm::vec3& size) {
    Add(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f), at);
  }
  btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, const glm::vec3& at) {
    motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(),
                                                                         btVector3(at.x, at.y, at.z))));
    btRigidBody::btRigidBodyConstructionInfo ci(0, motions.back().get(), shape.get());
    bodies.push_back(std::make_unique<btRigidBody>(ci));
    shapes.push_back(std::move(shape));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }
  /// A patch of sizeX x 5 nodes between the four corners, two position iterations.
  void MakeCloth(int sizeX, const btVector3& c00, const btVector3& c10, const btVector3& c01, const btVector3& c11) {
    cloth.reset(btSoftBodyHelpers::CreatePatch(info, c00, c10, c01, c11, sizeX, 5, 0, true));
    cloth->m_cfg.piterations = 2;
    cloth->setTotalMass(0.2f);
    world.addSoftBody(cloth.get());
  }
};

void BM_SoftBodyFlight(benchmark::State& state) {
  SoftWorld s(/*gravity=*/false);
  const float half = LengthFor(static_cast<int>(state.range(0))) / 2;
  s.MakeCloth(static_cast<int>(state.range(0)), {-half, 9.4f, -10}, {half, 9.4f, -10}, {-half, 10.6f, -10},
              {half, 10.6f, -10});
  // Turns distance per step into Bullet's distance per second: 0.62 / 0.02 is 31.
  s.cloth->setVelocity(btVector3(0, 0, -kThrowSpeed / kStep));
  long before = g_allocations.load();
  // Zero substeps makes Bullet take exactly one step of kStep. With substeps allowed it would cut
  // time into its own fixed ticks, and an iteration would no longer be one step.
  for (auto _ : state) s.world.stepSimulation(kStep, 0);
  Report(state, before);
}

void BM_SoftBodyDraped(benchmark::State& state) {
  SoftWorld s(/*gravity=*/true);
  const float half = LengthFor(static_cast<int>(state.range(0))) / 2;
  // Lying across the shoulders, its middle column pinned to the spine.
  s.MakeCloth(static_cast<int>(state.range(0)), {-half, 1.75f, -0.6f}, {half, 1.75f, -0.6f}, {-half, 1.75f, 0.6f},
              {half, 1.75f, 0.6f});
  const int sizeX = static_cast<int>(state.range(0));
  // Row j starts at node j * sizeX. For 14 columns the middle is column 7, so nodes 7, 21, 35, 49
  // and 63 are anchored.
  for (int j = 0; j < 5; ++j) s.cloth->appendAnchor(j * sizeX + sizeX / 2, s.spine);
  for (int i = 0; i < kSettleSteps; ++i) s.world.stepSimulation(kStep, 0);
  long before = g_allocations.load();
  for (auto _ : state) s.world.stepSimulation(kStep, 0);
  Report(state, before);
}

// Sheets of 20, 70 and 135 nodes, about 0.9, 3.9 and 7.8 long. The text starts without an arrow
// because each use supplies it.
#define TAPE_SIZES Arg(4)->Arg(14)->Arg(27)
BENCHMARK(BM_TapeFlight)->TAPE_SIZES;
BENCHMARK(BM_SoftBodyFlight)->TAPE_SIZES;
BENCHMARK(BM_TapeWrap)->TAPE_SIZES;
BENCHMARK(BM_TapeSettled)->TAPE_SIZES;
BENCHMARK(BM_SoftBodyDraped)->TAPE_SIZES;
BENCHMARK(BM_TapeConstraintsOnly)->TAPE_SIZES;

}  // namespace

// Defines main, so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();
