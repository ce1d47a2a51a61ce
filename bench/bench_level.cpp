// A level's frame at its busiest, and the navigation mesh each shipped level builds when it loads.
//
// BM_StageFrame: one frame of a stage in full swing, built from the game's own templates: the
// player standing at the stage (the level camera on it), 4 enemies walking at it on the navigation
// mesh, 2 ragdolls with 3 tapes each, 4 tapes stuck on a wall, the environment's ground, light and
// sky. The stage is built afresh every kFramesPerStage frames (untimed), so every timed frame has
// its enemies walking and its tapes stuck. Reported: the median and the 99th percentile of the
// frame's CPU time over every timed frame.
//
// BM_NavMeshBuildLevel/N: the navigation mesh build of the N-th shipped level scene.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/AssetRoot.h"
#include "app/FrameTimings.h"
#include "gluebound/enemies/Enemy.h"
#include "gluebound/enemies/EnemyPartsLookup.h"
#include "gluebound/player/Player.h"
#include "gluebound/stages/Stage.h"
#include "gluebound/tape/Tape.h"
#include "gluebound/tape/TapeCloth.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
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
  gluebound::FrameTimings frameMs;
  frameMs.Reserve(static_cast<std::size_t>(state.max_iterations));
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
    const Clock::time_point start = Clock::now();
    stage->engine().Frame(kFrame);
    frameMs.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    ++framesOnStage;
  }
  state.counters["median_ms"] = frameMs.Median();
  state.counters["p99_ms"] = frameMs.Percentile(0.99);
  // Walkers still walking, and well on their way, at the end of each stage's run (the fewest seen):
  // the frames timed are frames of a fight.
  state.counters["walking"] = walkingSeen;
  state.counters["tapesStuck"] = stuckSeen;
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond)->Iterations(kFramesPerStage * 5);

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
