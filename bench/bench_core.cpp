// The engine core's hot paths: the per-frame hook loop and the scene-wide lookup by type, each
// beside a plain-C++ floor so that the engine's own overhead is visible.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

// A behaviour with the two per-frame hooks most game components use and a trace of work the
// compiler cannot drop.
class Ticker : public gb::Component {
public:
  void Update() override { benchmark::DoNotOptimize(++_ticks); }
  void LateUpdate() override { benchmark::DoNotOptimize(++_ticks); }

private:
  long _ticks = 0;
};

class Filler : public gb::Component {};
class Target : public gb::Component {};

constexpr int kComponentsPerObject = 3;

// One Engine::Frame over N objects with 3 components each, every component overriding Update
// and LateUpdate: 6 hook calls per object per frame.
void BM_FrameLoop(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  const auto objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    gb::GameObject* o = engine.CreateGameObject("Ticker");
    for (int c = 0; c < kComponentsPerObject; ++c) o->AddComponent<Ticker>();
  }
  // The first frames run Start and learn that FixedUpdate is not overridden.
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60.0);

  const long hooksBefore = engine.hookCalls();
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  const double hooks = static_cast<double>(engine.hookCalls() - hooksBefore);
  state.counters["hooks/frame"] = hooks / static_cast<double>(state.iterations());
  state.counters["time/hook"] = benchmark::Counter(hooks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(1000);

// The floor under BM_FrameLoop: the same virtual calls over a flat array of components, with no
// activity checks and no frame phases.
void BM_FrameLoopFloor(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  std::vector<gb::Component*> components;
  const auto objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    gb::GameObject* o = engine.CreateGameObject("Ticker");
    for (int c = 0; c < kComponentsPerObject; ++c) components.push_back(o->AddComponent<Ticker>());
  }
  long hooks = 0;
  for (auto _ : state) {
    for (gb::Component* c : components) c->Update();
    for (gb::Component* c : components) c->LateUpdate();
    hooks += 2 * static_cast<long>(components.size());
  }
  state.counters["time/hook"] =
      benchmark::Counter(static_cast<double>(hooks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoopFloor)->Arg(1000);

// Lookup of a type whose only instance sits on the last of N objects (the worst case: every
// other object's components are tested first).
void BM_FindObjectOfType(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  const auto objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects - 1; ++i) engine.CreateGameObject("Filler")->AddComponent<Filler>();
  Target* target = engine.CreateGameObject("Target")->AddComponent<Target>();
  engine.Frame(1.0 / 60.0);
  for (auto _ : state) {
    Target* found = engine.FindObjectOfType<Target>();
    benchmark::DoNotOptimize(found);
    if (found != target) state.SkipWithError("found the wrong object");
  }
  state.counters["time/object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindObjectOfType)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
