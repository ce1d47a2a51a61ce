// The CPU share of drawing a frame: culling every renderer against the camera and building the
// sorted, batched draw list the GL pass walks. The scene is a level's worth: ten characters,
// twenty tape-sized quads and a field of 5,000 grass blades; the draw calls are a counter.
#include <benchmark/benchmark.h>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderScene.h"
#include "support/RenderRig.h"

namespace {

void BM_BuildFrame(benchmark::State& state) {
  gb::Engine engine;
  engine.platform().screen().SetSize({540, 960});
  gb::test::RenderRig rig(engine);
  gb::Camera* camera = rig.MainCamera({0, 9, -10}, {38, 0, 0});
  rig.Sun({50, -30, 0});
  rig.Shape(gb::PrimitiveShape::Plane, {0, 0, 10}, {3, 1, 4}, gb::test::RenderRig::LitMaterial({0.5f, 0.8f, 0.4f, 1}));
  auto skin = gb::test::RenderRig::LitMaterial({0.95f, 0.6f, 0.3f, 1});
  for (int i = 0; i < 10; ++i) rig.Character({(i % 5) * 2.0f - 4.0f, 0, 6.0f + (i / 5) * 4.0f}, skin);
  auto tape = gb::test::RenderRig::LitMaterial({1, 1, 1, 0.9f}, 3000);
  for (int i = 0; i < 20; ++i)
    rig.Shape(gb::PrimitiveShape::Quad, {(i % 5) * 1.5f - 3.0f, 1.0f + (i / 5) * 0.4f, 5.0f + i * 0.3f}, {1.2f, 0.4f, 1},
              tape);
  rig.Grass(5000, {0, 0, 12}, 24, gb::test::RenderRig::LitMaterial({0.35f, 0.75f, 0.3f, 1}));
  engine.Frame(1.0 / 60);

  gb::DrawList list;
  const gb::RenderScene& scene = gb::RenderScene::Of(engine);
  for (auto _ : state) {
    list.Build(scene, camera->frustum(), camera->transform().position());
    benchmark::DoNotOptimize(list.calls().data());
  }
  state.counters["draw_calls"] = static_cast<double>(list.drawCallCount());
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
