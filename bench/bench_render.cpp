// The CPU share of drawing a frame: culling every renderer against the camera and building the
// sorted, batched draw list the GL pass walks. The scene is a level's worth: ten characters,
// twenty tape-sized quads and a field of 5,000 grass blades, with the sun's shadow casters; the
// draw calls are a counter.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/math/MathEx.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/InstanceUploads.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "gluebound/effects/GrassRenderer.h"
#include "support/CountingAllocator.h"
#include "support/RenderRig.h"

namespace {

void BM_BuildFrame(benchmark::State& state) {
  gb::Engine engine;
  engine.platform().screen().SetSize({540, 960});
  gb::test::RenderRig rig(engine);
  gb::Camera* camera = rig.MainCamera({0, 9, -10}, {38, 0, 0});
  rig.Sun({50, -30, 0});
  rig.Shape(gb::BuiltinShape::Plane, {0, 0, 10}, {3, 1, 4}, gb::test::RenderRig::LitMaterial({0.5f, 0.8f, 0.4f, 1}));
  auto skin = gb::test::RenderRig::LitMaterial({0.95f, 0.6f, 0.3f, 1});
  for (int i = 0; i < 10; ++i) rig.Character({(i % 5) * 2.0f - 4.0f, 0, 6.0f + (i / 5) * 4.0f}, skin);
  auto tape = gb::test::RenderRig::LitMaterial({1, 1, 1, 0.9f}, 3000);
  for (int i = 0; i < 20; ++i)
    rig.Shape(gb::BuiltinShape::Quad, {(i % 5) * 1.5f - 3.0f, 1.0f + (i / 5) * 0.4f, 5.0f + i * 0.3f}, {1.2f, 0.4f, 1},
              tape);
  rig.Grass(5000, {0, 0, 12}, 24, gb::test::RenderRig::LitMaterial({0.35f, 0.75f, 0.3f, 1}));
  engine.Frame(1.0 / 60);

  gb::DrawList list;
  const gb::RenderWorld& scene = gb::RenderWorld::Of(engine);
  // The sun's shadow volume as the renderer fits it: 36 m across in front of the camera.
  glm::vec3 centre = camera->transform().position() + camera->transform().forward() * 18.0f;
  glm::mat4 light = glm::orthoLH_NO(-18.0f, 18.0f, -18.0f, 18.0f, -72.0f, 72.0f) *
                    glm::lookAtLH(centre, centre + gb::EulerToQuat({50, -30, 0}) * glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  const gb::Frustum lightVolume = gb::Frustum::FromViewProjection(light);
  for (auto _ : state) {
    list.Build(scene, camera->frustum(), camera->transform().position());
    list.BuildShadowCasters(scene, lightVolume);
    benchmark::DoNotOptimize(list.calls().data());
    benchmark::DoNotOptimize(list.shadowCasters().data());
  }
  // The frame's draw calls: the sky, the shadow map's casters and the camera's list.
  state.counters["draw_calls"] = static_cast<double>(1 + list.shadowCasters().size() + list.drawCallCount());
  state.counters["camera_calls"] = static_cast<double>(list.drawCallCount());
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

// The CPU side of drawing N skinned characters in a frame: the camera's and the shadow map's
// draw lists, and each character's bone matrices (what goes up to the GPU: one matrix per bone,
// once a frame, for both passes). Counters: bytes of bone matrices per character and frame, their
// bound (bones x 64), and the draw calls per character in each pass.
void BM_SkinnedFrame(benchmark::State& state) {
  gb::Engine engine;
  engine.platform().screen().SetSize({540, 960});
  gb::test::RenderRig rig(engine);
  gb::Camera* camera = rig.MainCamera({0, 9, -10}, {38, 0, 0});
  rig.Sun({50, -30, 0});
  const int characters = static_cast<int>(state.range(0));
  auto skin = gb::test::RenderRig::LitMaterial({0.95f, 0.6f, 0.3f, 1});
  for (int i = 0; i < characters; ++i) rig.Character({(i % 5) * 2.0f - 4.0f, 0, 6.0f + (i / 5) * 4.0f}, skin);
  engine.Frame(1.0 / 60);
  gb::DrawList list;
  const gb::RenderWorld& scene = gb::RenderWorld::Of(engine);
  const gb::Frustum lightVolume = gb::Frustum::FromViewProjection(
      glm::orthoLH_NO(-18.0f, 18.0f, -18.0f, 18.0f, -72.0f, 72.0f) *
      glm::lookAtLH(glm::vec3(0, 0, 8), glm::vec3(0, 0, 8) + gb::EulerToQuat({50, -30, 0}) * glm::vec3(0, 0, 1),
                    glm::vec3(0, 1, 0)));
  std::vector<glm::mat4> palette(static_cast<std::size_t>(characters * gb::SkinnedMeshRenderer::kMaxBones));
  std::size_t bytes = 0;
  int bones = 0;
  for (auto _ : state) {
    list.Build(scene, camera->frustum(), camera->transform().position());
    list.BuildShadowCasters(scene, lightVolume);
    bytes = 0;
    bones = 0;
    int k = 0;
    for (const gb::SkinnedMeshRenderer* renderer : scene.skinnedRenderers()) {
      const int n = renderer->BoneMatrices(&palette[static_cast<std::size_t>(k++ * gb::SkinnedMeshRenderer::kMaxBones)]);
      bytes += static_cast<std::size_t>(n) * sizeof(glm::mat4);
      bones += n;
    }
    benchmark::DoNotOptimize(palette.data());
    benchmark::DoNotOptimize(list.calls().data());
  }
  auto skinnedCalls = [](const std::vector<gb::DrawCall>& calls) {
    int n = 0;
    for (const gb::DrawCall& call : calls) n += call.kind == gb::DrawCall::Kind::Skinned;
    return n;
  };
  state.counters["bone_bytes_per_character"] = static_cast<double>(bytes) / characters;
  state.counters["bones_x_64"] = static_cast<double>(bones) * 64.0 / characters;
  state.counters["camera_calls_per_character"] = static_cast<double>(skinnedCalls(list.calls())) / characters;
  state.counters["shadow_calls_per_character"] = static_cast<double>(skinnedCalls(list.shadowCasters())) / characters;
}
BENCHMARK(BM_SkinnedFrame)->Arg(10)->Unit(benchmark::kMicrosecond);

// Patches of 1,000 grass blades (10 x 10 m at 10 a square metre), all in view of a camera high
// above them, in rows of five 10 m apart.
struct GrassField {
  gb::Engine engine;
  gb::MaterialAsset material;
  gb::Camera* camera;
  std::vector<gluebound::GrassRenderer*> patches;

  explicit GrassField(int blades) {
    engine.platform().screen().SetSize({540, 960});
    gb::test::RenderRig rig(engine);
    camera = rig.MainCamera({0, 90, 0}, {90, 0, 0});
    for (int i = 0; i < blades / 1000; ++i) {
      gb::GameObject* o = engine.CreateGameObject("Grass");
      o->transform().SetPosition({(i % 5) * 10.0f - 20.0f, 0.15f, (i / 5) * 10.0f - 20.0f});
      o->SetActive(false);
      auto* grass = o->AddComponent<gluebound::GrassRenderer>();
      grass->Material = &material;
      grass->Seed = i + 1;
      grass->Size = {10, 10};
      grass->ScaleMin = {0.05f, 0.2f, 1};
      grass->ScaleMax = {0.1f, 0.4f, 1};
      grass->RotationMax = {0, 360, 0};
      o->SetActive(true);
      patches.push_back(grass);
    }
    engine.Frame(1.0 / 60);
  }
};

// The CPU side of a frame of grass: culling the patches and submitting their draw calls, with
// the instance matrices going up only when a patch is new. Counters: draw calls, instance bytes
// uploaded per frame after the first, heap allocations per frame.
void BM_GrassFrame(benchmark::State& state) {
  GrassField field(static_cast<int>(state.range(0)));
  gb::DrawList list;
  gb::InstanceUploads uploads;
  const gb::RenderWorld& scene = gb::RenderWorld::Of(field.engine);
  long long frame = 0;
  auto submit = [&] {
    uploads.BeginFrame(++frame);
    list.Build(scene, field.camera->frustum(), field.camera->transform().position());
    for (const gb::DrawCall& call : list.calls()) {
      bool upload = false;
      uploads.Use(call.instanceKey, static_cast<std::size_t>(call.instanceCount) * sizeof(glm::mat4), upload);
      benchmark::DoNotOptimize(upload);
    }
  };
  submit();  // the first frame sends every patch up
  std::size_t bytes = 0;
  const long allocationsBefore = gb::test::t_allocations;
  for (auto _ : state) {
    submit();
    bytes += uploads.bytesThisFrame();
    benchmark::DoNotOptimize(list.calls().data());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["draw_calls"] = static_cast<double>(list.drawCallCount());
  state.counters["instance_bytes_per_frame"] = static_cast<double>(bytes) / frames;
  state.counters["allocations_per_frame"] = static_cast<double>(gb::test::t_allocations - allocationsBefore) / frames;
}
BENCHMARK(BM_GrassFrame)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The peer: what a frame costs when every blade's matrix is written into an instance buffer, as
// a per-frame upload would do (the same patches, the same matrices).
void BM_GrassCopyAll(benchmark::State& state) {
  GrassField field(static_cast<int>(state.range(0)));
  std::vector<glm::mat4> buffer;
  for (const auto* grass : field.patches) buffer.insert(buffer.end(), grass->matrices.begin(), grass->matrices.end());
  for (auto _ : state) {
    glm::mat4* out = buffer.data();
    for (const auto* grass : field.patches) out = std::copy(grass->matrices.begin(), grass->matrices.end(), out);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.counters["instance_bytes_per_frame"] = static_cast<double>(buffer.size() * sizeof(glm::mat4));
}
BENCHMARK(BM_GrassCopyAll)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
