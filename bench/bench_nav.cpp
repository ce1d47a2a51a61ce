// Navigation on a level-sized mesh: one step of walking agents through our layer beside
// DetourCrowd's own update of the same crowd, and the build of the mesh when a level loads.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"

namespace {

using gb::GameObject;
using gb::NavMesh;
using gb::NavMeshAgent;

constexpr float kFrame = 1.0f / 60.0f;

// A 40 x 10 floor with five pillars, and agents pacing between its two ends.
struct Level {
  gb::LogCapture quiet;
  gb::Engine engine;
  NavMesh& mesh = NavMesh::Of(engine);
  std::vector<NavMeshAgent*> agents;
  std::vector<glm::vec3> ends[2];

  explicit Level(int agentCount) {
    AddBox("floor", "Ground", {0, -0.5f, 0}, {40, 1, 10});
    for (int i = 0; i < 5; ++i)
      AddBox("pillar", "Obstacle", {-14.0f + 7.0f * static_cast<float>(i), 1, (i % 2) ? 2.0f : -2.0f},
             {1.5f, 2, 1.5f});
    for (int i = 0; i < agentCount; ++i) {
      float z = -4.0f + 8.0f * static_cast<float>(i % 8) / 7.0f;
      float x = -18.0f + 1.2f * static_cast<float>(i / 8);
      GameObject* o = engine.CreateGameObject("agent");
      o->transform().SetPosition({x, 0, z});
      auto* agent = o->AddComponent<NavMeshAgent>();
      // Turning back before the end, unbraked, as the direct loop does: both steer the same crowd.
      agent->autoBraking = false;
      agents.push_back(agent);
      ends[0].push_back({18.0f - 1.2f * static_cast<float>(i / 8), 0, -z});
      ends[1].push_back({x, 0, z});
      agent->SetDestination(ends[0].back());
    }
    for (int f = 0; f < 60; ++f) engine.Frame(kFrame);  // under way, paths found
  }

  void AddBox(const char* name, const char* layer, glm::vec3 center, glm::vec3 size) {
    GameObject* o = engine.CreateGameObject(name);
    o->SetLayer(gb::PhysicsLayers::NameToLayer(layer));
    o->transform().SetPosition(center);
    o->AddComponent<gb::BoxCollider>()->SetSize(size);
  }
};

void BM_CrowdStep(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  std::vector<int> leg(level.agents.size(), 0);
  for (auto _ : state) {
    level.mesh.Step(kFrame);
    for (std::size_t i = 0; i < level.agents.size(); ++i)
      if (level.agents[i]->remainingDistance() < 0.5f) {
        leg[i] ^= 1;
        level.agents[i]->SetDestination(level.ends[leg[i]][i]);
      }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same crowd stepped by DetourCrowd alone: what our layer adds is the difference.
void BM_DetourCrowdUpdate(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  dtCrowd& crowd = *level.mesh.detourCrowd();
  const dtNavMeshQuery* query = crowd.getNavMeshQuery();
  const float extents[3] = {2, 4, 2};
  std::vector<int> leg(level.agents.size(), 0);
  for (auto _ : state) {
    crowd.update(kFrame, nullptr);
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
      const dtCrowdAgent* agent = crowd.getAgent(i);
      if (!agent->active) continue;
      float dx = agent->npos[0] - agent->targetPos[0], dz = agent->npos[2] - agent->targetPos[2];
      if (dx * dx + dz * dz < 0.25f) {
        leg[static_cast<std::size_t>(i)] ^= 1;
        const glm::vec3& target = level.ends[leg[static_cast<std::size_t>(i)]][static_cast<std::size_t>(i)];
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&target.x, extents, crowd.getFilter(0), &ref, nearest);
        crowd.requestMoveTarget(i, ref, nearest);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NavMeshBuild(benchmark::State& state) {
  Level level(0);
  for (auto _ : state) benchmark::DoNotOptimize(level.mesh.Rebuild());
  state.counters["polygons"] = level.mesh.polygonCount();
}

}  // namespace

BENCHMARK(BM_CrowdStep)->Arg(8)->Arg(32);
BENCHMARK(BM_DetourCrowdUpdate)->Arg(8)->Arg(32);
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
