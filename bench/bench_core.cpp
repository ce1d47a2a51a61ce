// The engine core's hot paths, each beside a raw peer measured in the same run so that the
// engine's own overhead is visible: per-frame hooks, routines, object lifetimes, scene loads and
// unloads, lookups by type, and world transform reads.
#include <coroutine>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "support/TempAssetRoot.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

benchmark::Counter PerItem(double items) {
  return benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A behaviour with the two per-frame hooks most game components use and a trace of work the
// compiler cannot drop.
class Ticker : public gb::Component {
public:
  void Update() override { benchmark::DoNotOptimize(++_ticks); }
  void LateUpdate() override { benchmark::DoNotOptimize(++_ticks); }

private:
  long _ticks = 0;
};

// Only Update, the hook nearly every behaviour has.
class Updater : public gb::Component {
public:
  void Update() override { benchmark::DoNotOptimize(++_ticks); }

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
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);

  const long hooksBefore = engine.hookCalls();
  for (auto _ : state) engine.Frame(kFrame);
  const double hooks = static_cast<double>(engine.hookCalls() - hooksBefore);
  state.counters["hooks/frame"] = hooks / static_cast<double>(state.iterations());
  state.counters["time/hook"] = PerItem(hooks);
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
  state.counters["time/hook"] = PerItem(static_cast<double>(hooks));
}
BENCHMARK(BM_FrameLoopFloor)->Arg(1000);

// A whole frame over N objects with one Update hook each: the hook loop plus the frame's fixed
// cost, per hook.
void BM_UpdateHook(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  const auto objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) engine.CreateGameObject("Updater")->AddComponent<Updater>();
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  for (auto _ : state) engine.Frame(kFrame);
  state.counters["time/hook"] = PerItem(static_cast<double>(state.iterations()) * objects);
}
BENCHMARK(BM_UpdateHook)->Arg(1000)->Arg(10000);

// Peer of BM_UpdateHook: the same components' Update called through a flat array.
void BM_RawVirtualLoop(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  std::vector<gb::Component*> components;
  const auto objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i)
    components.push_back(engine.CreateGameObject("Updater")->AddComponent<Updater>());
  for (auto _ : state)
    for (gb::Component* c : components) c->Update();
  state.counters["time/hook"] = PerItem(static_cast<double>(state.iterations()) * objects);
}
BENCHMARK(BM_RawVirtualLoop)->Arg(1000)->Arg(10000);

gb::Routine EveryFrame() {
  for (;;) co_await gb::NextFrame{};
}

// A whole frame with N routines that each wait for the next frame, per routine.
void BM_RoutineNextFrame(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  auto* host = engine.CreateGameObject("Host")->AddComponent<Filler>();
  const auto routines = static_cast<int>(state.range(0));
  for (int i = 0; i < routines; ++i) host->StartRoutine(EveryFrame());
  engine.Frame(kFrame);
  for (auto _ : state) engine.Frame(kFrame);
  state.counters["time/routine"] = PerItem(static_cast<double>(state.iterations()) * routines);
}
BENCHMARK(BM_RoutineNextFrame)->Arg(1000);

// Peer of BM_RoutineNextFrame: bare coroutines that suspend forever, resumed by handle.
struct BareCoroutine {
  struct promise_type {
    BareCoroutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

BareCoroutine Suspending() {
  for (;;) co_await std::suspend_always{};
}

void BM_RawResume(benchmark::State& state) {
  std::vector<std::coroutine_handle<>> handles;
  const auto routines = static_cast<int>(state.range(0));
  for (int i = 0; i < routines; ++i) handles.push_back(Suspending().handle);
  for (auto _ : state)
    for (std::coroutine_handle<> h : handles) h.resume();
  for (std::coroutine_handle<> h : handles) h.destroy();
  state.counters["time/routine"] = PerItem(static_cast<double>(state.iterations()) * routines);
}
BENCHMARK(BM_RawResume)->Arg(1000);

// One object made and destroyed per frame (the frame included) among N live objects: the cost
// must not grow with the world.
void BM_SpawnDestroy(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  const auto live = static_cast<int>(state.range(0));
  for (int i = 0; i < live; ++i) engine.CreateGameObject("Resident");
  engine.Frame(kFrame);
  for (auto _ : state) {
    engine.Destroy(engine.CreateGameObject("Spark"));
    engine.Frame(kFrame);
  }
}
BENCHMARK(BM_SpawnDestroy)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000);

// Unloading a scene of N root objects (the completing frame included).
void BM_UnloadScene(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  const auto objects = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    gb::Scene* scene = engine.scenes().CreateScene("Crowd");
    for (int i = 0; i < objects; ++i) engine.CreateGameObject("Member", scene);
    state.ResumeTiming();
    engine.scenes().UnloadSceneAsync(scene);
    engine.Frame(kFrame);
  }
  state.counters["time/object"] = PerItem(static_cast<double>(state.iterations()) * objects);
}
BENCHMARK(BM_UnloadScene)->Arg(10000)->Unit(benchmark::kMillisecond);

// Peer of BM_UnloadScene: freeing as many heap objects that each own a name and a child list.
struct PlainObject {
  std::string name = "Member";
  std::vector<PlainObject*> children;
  std::shared_ptr<int> life = std::make_shared<int>(1);
};

void BM_FreePlainObjects(benchmark::State& state) {
  const auto objects = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<PlainObject>> plain;
    plain.reserve(objects);
    for (std::size_t i = 0; i < objects; ++i) plain.push_back(std::make_unique<PlainObject>());
    state.ResumeTiming();
    plain.clear();
  }
  state.counters["time/object"] = PerItem(static_cast<double>(state.iterations()) * static_cast<double>(objects));
}
BENCHMARK(BM_FreePlainObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

// A scene file of N objects with a pose each, one parent object per 100.
std::string SceneText(int objects) {
  std::ostringstream out;
  out << "{\"objects\": [";
  for (int i = 0; i < objects; ++i) {
    if (i) out << ",";
    out << "{\"id\": \"o" << i << "\", \"name\": \"Object " << i << "\"";
    if (i % 100 != 0) out << ", \"parent\": \"o" << (i - i % 100) << "\"";
    out << ", \"transform\": {\"position\": [" << i % 7 << ", " << i % 5 << ", " << i % 3 << "]}}";
  }
  out << "]}";
  return out.str();
}

struct SceneFiles {
  explicit SceneFiles(int objects) {
    root.Write("build.json", R"({"scenes": ["scenes/Crowd.json"]})");
    path = root.Write("scenes/Crowd.json", SceneText(objects));
  }
  gb::test::TempAssetRoot root;
  std::string path;
};

// Loading that file into a scene (read, parse, build, wake), then unloading it off the clock.
void BM_LoadScene(benchmark::State& state) {
  gb::LogCapture quiet;
  SceneFiles files(static_cast<int>(state.range(0)));
  gb::Engine engine;
  engine.scenes().SetAssetRoot(files.root.path());
  if (!engine.scenes().LoadBuildList()) state.SkipWithError("no build list");
  for (auto _ : state) {
    gb::Scene* scene = engine.scenes().LoadScene(0);
    state.PauseTiming();
    if (!scene) {
      state.SkipWithError("the scene did not load");
      break;
    }
    engine.scenes().UnloadSceneAsync(scene);
    engine.Frame(kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Peer of BM_LoadScene: reading and parsing the same file alone.
void BM_ParseSceneFile(benchmark::State& state) {
  SceneFiles files(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ifstream in(files.path);
    nlohmann::json doc = nlohmann::json::parse(in);
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(BM_ParseSceneFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Lookup of a type whose only instance sits on the last of N objects (the worst case for a walk
// over the objects).
void BM_FindObjectOfType(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  const auto objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects - 1; ++i) engine.CreateGameObject("Filler")->AddComponent<Filler>();
  Target* target = engine.CreateGameObject("Target")->AddComponent<Target>();
  engine.Frame(kFrame);
  for (auto _ : state) {
    Target* found = engine.FindObjectOfType<Target>();
    benchmark::DoNotOptimize(found);
    if (found != target) state.SkipWithError("found the wrong object");
  }
}
BENCHMARK(BM_FindObjectOfType)->Arg(1000);

// Peer of BM_FindObjectOfType: a scan of the same components by exact type.
void BM_TypeidScan(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  std::vector<gb::Component*> components;
  const auto objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects - 1; ++i)
    components.push_back(engine.CreateGameObject("Filler")->AddComponent<Filler>());
  Target* target = engine.CreateGameObject("Target")->AddComponent<Target>();
  components.push_back(target);
  for (auto _ : state) {
    gb::Component* found = nullptr;
    for (gb::Component* c : components)
      if (typeid(*c) == typeid(Target)) {
        found = c;
        break;
      }
    benchmark::DoNotOptimize(found);
    if (found != target) state.SkipWithError("found the wrong object");
  }
}
BENCHMARK(BM_TypeidScan)->Arg(1000);

// A world position read at the end of a parent chain of the given depth (a bone in a rig, a
// prop on a carried object), the chain unchanged since the last read: 64 objects each at that
// depth, read in turn, so that the reads do not all hit one cache line.
constexpr int kReadObjects = 64;

void BM_TransformRead(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  const auto depth = static_cast<int>(state.range(0));
  std::vector<const gb::Transform*> leaves;
  for (int i = 0; i < kReadObjects; ++i) {
    gb::Transform* parent = nullptr;
    for (int d = 0; d <= depth; ++d) {
      gb::Transform& t = engine.CreateGameObject("link")->transform();
      t.SetLocalPosition({0.1f * d, 0.2f, 0.3f * i});
      t.SetLocalEulerAngles({0, 10.0f * d, 0});
      if (parent) t.SetParent(parent, false);
      parent = &t;
    }
    leaves.push_back(parent);
  }
  for (auto _ : state) {
    for (const gb::Transform* leaf : leaves) {
      glm::vec3 p = leaf->position();
      benchmark::DoNotOptimize(p);
    }
  }
  state.counters["read"] = PerItem(static_cast<double>(state.iterations()) * kReadObjects);
}
BENCHMARK(BM_TransformRead)->Arg(1)->Arg(4)->Arg(16);

// Peer of BM_TransformRead: the translation column of 64 plain matrices, one heap block each
// (as objects are), read in turn.
void BM_PlainMatrixLoad(benchmark::State& state) {
  std::vector<std::unique_ptr<glm::mat4>> matrices;
  for (int i = 0; i < kReadObjects; ++i)
    matrices.push_back(std::make_unique<glm::mat4>(glm::translate(glm::mat4(1.0f), glm::vec3(0.1f, 0.2f, 0.3f * i))));
  for (auto _ : state) {
    for (const auto& m : matrices) {
      glm::vec3 p((*m)[3]);
      benchmark::DoNotOptimize(p);
    }
  }
  state.counters["read"] = PerItem(static_cast<double>(state.iterations()) * kReadObjects);
}
BENCHMARK(BM_PlainMatrixLoad);

}  // namespace

BENCHMARK_MAIN();
