// The physics queries the tape cloth asks thousands of times a second, each on our closed-form
// path beside Bullet's generic one in the same world; and one settled physics step with its
// heap allocations counted (ours through operator new, Bullet's through its own allocator).
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/CountingAllocator.h"
#include "support/PhysicsBuilders.h"

using gb::test::BulletFree;
using gb::test::CountedBulletAlloc;
using gb::test::g_allocations;


namespace {

using gb::GameObject;
using gb::PhysicsWorld;

// Ground, a wall and an 11-capsule kinematic humanoid, as a level puts in front of a tape.
struct TapeWorld {
  gb::LogCapture quiet;
  gb::Engine engine;
  PhysicsWorld& physics = PhysicsWorld::Of(engine);
  std::vector<glm::vec4> overlapQueries;  // centre, radius
  std::vector<glm::vec4> castOrigins;     // origin, radius
  std::vector<glm::vec3> castDirections;

  TapeWorld() {
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    Box("wall", {0, 2, 4}, {8, 4, 0.5f});
    gb::test::AddCapsuleHumanoid(engine);
    // The cloth's questions: broad spheres over column ranges, and short node sweeps of one
    // step's travel, all around the humanoid where the answers are not trivial.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-1.0f, 1.0f), y(0.0f, 2.2f), z(-0.6f, 0.2f);
    std::uniform_real_distribution<float> broad(0.3f, 1.2f), jitter(-0.2f, 0.2f);
    for (int i = 0; i < 256; ++i) {
      overlapQueries.emplace_back(x(rng), y(rng), z(rng), broad(rng));
      castOrigins.emplace_back(x(rng), y(rng), -0.9f, 0.2f);
      castDirections.push_back(glm::normalize(glm::vec3(jitter(rng), jitter(rng), 1.0f)));
    }
    physics.Sync();
  }

  void Box(const char* name, const glm::vec3& at, const glm::vec3& size) {
    gb::test::AddBox(engine, name, at, size, gb::test::Motion::Static);
  }
};

constexpr float kNodeTravel = 0.62f;  // the tape's default throw speed per step

void CheckSphere(benchmark::State& state, PhysicsWorld::QueryPath path) {
  TapeWorld w;
  w.physics.queryPath = path;
  std::size_t i = 0;
  long hits = 0;
  for (auto _ : state) {
    const glm::vec4& q = w.overlapQueries[i++ & 255];
    hits += w.physics.CheckSphere(glm::vec3(q), q.w);
  }
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
void BM_CheckSphereClosedForm(benchmark::State& state) { CheckSphere(state, PhysicsWorld::QueryPath::ClosedForm); }
void BM_CheckSphereBulletContactTest(benchmark::State& state) {
  CheckSphere(state, PhysicsWorld::QueryPath::BulletGeneric);
}
BENCHMARK(BM_CheckSphereClosedForm);
BENCHMARK(BM_CheckSphereBulletContactTest);

void SphereCast(benchmark::State& state, PhysicsWorld::QueryPath path) {
  TapeWorld w;
  w.physics.queryPath = path;
  std::size_t i = 0;
  long hits = 0;
  gb::QueryHit hit;
  for (auto _ : state) {
    std::size_t k = i++ & 255;
    const glm::vec4& o = w.castOrigins[k];
    hits += w.physics.SphereCast(glm::vec3(o), o.w, w.castDirections[k], hit, kNodeTravel);
  }
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
void BM_SphereCastClosedForm(benchmark::State& state) { SphereCast(state, PhysicsWorld::QueryPath::ClosedForm); }
// Bullet's path with the same meaning: a contact test for what the sphere starts in, then the sweep.
void BM_SphereCastBulletGeneric(benchmark::State& state) {
  SphereCast(state, PhysicsWorld::QueryPath::BulletGeneric);
}
BENCHMARK(BM_SphereCastClosedForm);
BENCHMARK(BM_SphereCastBulletGeneric);

void OverlapSphere(benchmark::State& state, PhysicsWorld::QueryPath path) {
  TapeWorld w;
  w.physics.queryPath = path;
  std::size_t i = 0;
  long found = 0;
  std::vector<gb::Collider*> results;
  for (auto _ : state) {
    const glm::vec4& q = w.overlapQueries[i++ & 255];
    found += static_cast<long>(w.physics.OverlapSphere(glm::vec3(q), q.w, results));
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
void BM_OverlapSphereClosedForm(benchmark::State& state) { OverlapSphere(state, PhysicsWorld::QueryPath::ClosedForm); }
void BM_OverlapSphereBulletContactTest(benchmark::State& state) {
  OverlapSphere(state, PhysicsWorld::QueryPath::BulletGeneric);
}
BENCHMARK(BM_OverlapSphereClosedForm);
BENCHMARK(BM_OverlapSphereBulletContactTest);

// Rays of a few metres across the humanoid, as aiming and line-of-sight checks ask.
void Raycast(benchmark::State& state, PhysicsWorld::QueryPath path) {
  TapeWorld w;
  w.physics.queryPath = path;
  std::size_t i = 0;
  long hits = 0;
  gb::QueryHit hit;
  for (auto _ : state) {
    std::size_t k = i++ & 255;
    hits += w.physics.Raycast(glm::vec3(w.castOrigins[k]) - glm::vec3(0, 0, 2), w.castDirections[k], hit, 4.0f);
  }
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
void BM_RaycastClosedForm(benchmark::State& state) { Raycast(state, PhysicsWorld::QueryPath::ClosedForm); }
void BM_RaycastBulletRayTest(benchmark::State& state) { Raycast(state, PhysicsWorld::QueryPath::BulletGeneric); }
BENCHMARK(BM_RaycastClosedForm);
BENCHMARK(BM_RaycastBulletRayTest);

// Bullet's bare convexSweepTest, without the start-overlap rule: the floor of its generic path.
void BM_BulletConvexSweepTest(benchmark::State& state) {
  TapeWorld w;
  btSphereShape sphere(0.2f);
  std::size_t i = 0;
  long hits = 0;
  for (auto _ : state) {
    std::size_t k = i++ & 255;
    glm::vec3 from = glm::vec3(w.castOrigins[k]);
    glm::vec3 to = from + w.castDirections[k] * kNodeTravel;
    btCollisionWorld::ClosestConvexResultCallback cb(btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z));
    w.physics.bulletWorld().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), cb.m_convexFromWorld),
                                            btTransform(btQuaternion::getIdentity(), cb.m_convexToWorld), cb);
    hits += cb.hasHit();
  }
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BulletConvexSweepTest);

// One step of the tape world with a pile of boxes settling on the ground and a kinematic bone
// moving; the counter is heap allocations per step once everything has met.
void BM_PhysicsStep(benchmark::State& state) {
  TapeWorld w;
  for (int i = 0; i < 12; ++i) {
    GameObject* o = w.engine.CreateGameObject("crate");
    o->transform().SetPosition({-3.0f + 0.5f * static_cast<float>(i), 0.5f + 0.6f * static_cast<float>(i % 4), -2});
    o->AddComponent<gb::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    o->AddComponent<gb::Rigidbody>();
  }
  for (int i = 0; i < 300; ++i) w.physics.Step(0.02f);
  long before = g_allocations.load();
  for (auto _ : state) w.physics.Step(0.02f);
  state.counters["allocs/step"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep);

// Boxes placed at one point, each touching every other: the first step makes a contact for every
// pair, the second tracks them again beside the first. Run alone under `/usr/bin/time -v` to see
// the peak memory that costs.
void BM_BoxesStartingInsideEachOther(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TapeWorld w;
    for (int i = 0; i < state.range(0); ++i) {
      GameObject* o = w.engine.CreateGameObject("crate");
      o->transform().SetPosition({0, 1.0f + 0.001f * static_cast<float>(i), 0});
      o->AddComponent<gb::BoxCollider>()->SetSize({1, 1, 1});
      o->AddComponent<gb::Rigidbody>();
    }
    w.physics.Sync();
    state.ResumeTiming();
    w.physics.Step(0.02f);
    w.physics.Step(0.02f);
    state.counters["pairs"] = w.physics.bulletWorld().getDispatcher()->getNumManifolds();
    state.counters["trackingMB"] = static_cast<double>(w.physics.contactTrackingBytes()) / 1e6;
  }
}
BENCHMARK(BM_BoxesStartingInsideEachOther)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
