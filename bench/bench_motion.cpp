// The motion libraries' hot paths, each beside its peer: the animator's step over a crowd of
// characters, and the tween manager's step against a plain loop over the same Tweeny eases.
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <tweeny/tweeny.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace {

using Json = nlohmann::json;
constexpr float kFrame = 1.0f / 60;

const std::vector<std::string> kBones = {"Hips",      "Spine",       "Head",      "LeftArm", "LeftForeArm", "RightArm",
                                         "RightForeArm", "LeftUpLeg", "LeftLeg", "RightUpLeg", "RightLeg"};

// A looping clip that turns every bone of the skeleton, 15 keys a second, with a root bob.
std::shared_ptr<const gb::AnimationClip> MakeClip(float length, float amplitude) {
  Json tracks = Json::array();
  const int keys = static_cast<int>(length * 15);
  for (std::size_t b = 0; b < kBones.size(); ++b) {
    Json k = Json::array();
    for (int i = 0; i < keys; ++i) {
      float t = length * static_cast<float>(i) / static_cast<float>(keys);
      float s = std::sin(6.2831853f * t / length + static_cast<float>(b));
      k.push_back({t, amplitude * s, 0.5f * amplitude * s, 0.0f});
    }
    tracks.push_back({{"bone", kBones[b]}, {"keys", k}});
  }
  Json root = Json::array();
  for (int i = 0; i < keys; ++i) root.push_back({length * static_cast<float>(i) / static_cast<float>(keys), 0.0f, 0.02f * static_cast<float>(i % 3), 0.0f});
  std::string error;
  return gb::AnimationClip::FromJson({{"length", length}, {"tracks", tracks}, {"root", root}}, error);
}

// Three layers (the whole body, the upper body at its own speed, an additive breath), and a
// transition so long that every character is cross-fading for the whole run.
std::shared_ptr<const gb::AnimatorController> MakeGraph() {
  auto idle = MakeClip(2.0f, 10), walk = MakeClip(1.0f, 30), wave = MakeClip(1.5f, 20), breath = MakeClip(3.0f, 2);
  Json graph = {
      {"bones", kBones},
      {"root", "Hips"},
      {"head", "Head"},
      {"spine", "Spine"},
      {"masks", {{"Upper", {"Spine", "Head", "LeftArm", "LeftForeArm", "RightArm", "RightForeArm"}}}},
      {"parameters", Json::array({{{"name", "Move"}, {"type", "bool"}}, {{"name", "SpeedUpper"}, {"type", "float"}, {"default", 1}}})},
      {"layers", Json::array({
          {{"name", "Base"}, {"states", Json::array({{{"name", "Idle"}, {"clip", "idle"}}, {{"name", "Walk"}, {"clip", "walk"}}})},
           {"transitions", Json::array({{{"from", "Idle"}, {"to", "Walk"}, {"duration", 1e6}, {"conditions", Json::array({{{"parameter", "Move"}, {"mode", "if"}}})}}})}},
          {{"name", "Upper"}, {"mask", "Upper"}, {"speedParameter", "SpeedUpper"}, {"states", Json::array({{{"name", "Wave"}, {"clip", "wave"}}})}},
          {{"name", "Breath"}, {"blending", "additive"}, {"states", Json::array({{{"name", "Breath"}, {"clip", "breath"}}})}},
      })}};
  std::string error;
  return gb::AnimatorController::FromJson(
      graph,
      [&](const std::string& path, std::string&) -> std::shared_ptr<const gb::AnimationClip> {
        if (path == "idle") return idle;
        if (path == "walk") return walk;
        if (path == "wave") return wave;
        return breath;
      },
      error);
}

// One animation step of N characters of 11 bones each (a chain from the hips), every one
// cross-fading on its base layer under two more layers.
void BM_AnimatorStep(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  auto graph = MakeGraph();
  const auto characters = static_cast<int>(state.range(0));
  for (int c = 0; c < characters; ++c) {
    gb::GameObject* character = engine.CreateGameObject("Character");
    gb::Transform* parent = &character->transform();
    for (const auto& name : kBones) {
      gb::GameObject* bone = engine.CreateGameObject(name);
      bone->transform().SetParent(parent, false);
      bone->transform().SetLocalPosition({0, 0.3f, 0});
      if (name == "Spine" || name == "Hips") parent = &bone->transform();
    }
    auto* animator = character->AddComponent<gb::Animator>();
    animator->SetController(graph);
    animator->SetBool("Move", true);
  }
  gb::AnimationSystem& system = gb::AnimationSystem::Of(engine);
  system.Step(kFrame);  // the fades begin
  for (auto _ : state) system.Step(kFrame);
  state.counters["per_character"] = benchmark::Counter(
      static_cast<double>(characters), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorStep)->Arg(10);

constexpr float kTweenSeconds = 1e7;  // longer than any run (60 million steps): every tween stays live

glm::vec3 Goal(int i) { return {static_cast<float>(i % 40), 1.0f, static_cast<float>(i / 40)}; }

// One manager step over N live position tweens (out-quad, the default ease).
void BM_TweenStep(benchmark::State& state) {
  gb::Engine engine;
  gb::TweenManager& tweens = gb::TweenManager::Of(engine);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) tweens.DOMove(engine.CreateGameObject("mover")->transform(), Goal(i), kTweenSeconds);
  for (auto _ : state) tweens.Step(kFrame, kFrame);
  benchmark::DoNotOptimize(engine.AllObjects().back()->transform().position());
}
BENCHMARK(BM_TweenStep)->Arg(1000);

// The floor: the same objects, eases and writes in a plain loop with nothing else.
void BM_RawTweenyLoop(benchmark::State& state) {
  gb::Engine engine;
  const auto count = static_cast<int>(state.range(0));
  struct Move {
    gb::Transform* target;
    glm::vec3 from, to;
    float elapsed;
  };
  std::vector<Move> moves;
  for (int i = 0; i < count; ++i) {
    gb::Transform& t = engine.CreateGameObject("mover")->transform();
    moves.push_back({&t, t.position(), Goal(i), 0});
  }
  for (auto _ : state)
    for (Move& m : moves) {
      m.elapsed += kFrame;
      float e = tweeny::easing::quadraticOut.run(std::min(m.elapsed / kTweenSeconds, 1.0f), 0.0f, 1.0f);
      m.target->SetPosition(m.from + (m.to - m.from) * e);
    }
  benchmark::DoNotOptimize(moves.back().target->position());
}
BENCHMARK(BM_RawTweenyLoop)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
