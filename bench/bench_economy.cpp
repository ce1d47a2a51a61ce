// Coins in flight: a frame of N world coins flying into the coin counter (the world-to-screen
// mover carrying each one, a face-the-camera turn tweening on each) beside a plain loop that moves
// and turns the same transforms by the same eases. Also counts the heap allocations of the
// frames while the coins fly: there should be none.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gluebound/effects/WorldToUi.h"
#include "gluebound/shop/CoinsSpawner.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiRect.h"
#include "support/CountingAllocator.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Far longer than any run, so that every turn stays live while measured; and game time runs a
// thousand times slower than the frames, since each frame moves a coin a share of its remaining
// way that grows with its time in flight: a run of a million frames still leaves every coin far
// from the counter.
constexpr float kFlightSeconds = 1e7f;
constexpr float kTimeScale = 1e-3f;

// Coins spread on a grid 40 to 80 units in front of the camera: far from the counter's point.
glm::vec3 Start(int i) { return {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20 % 10), 40.0f + static_cast<float>(i / 200)}; }

glm::quat Tilt(int i) { return glm::angleAxis(0.1f * static_cast<float>(i), glm::normalize(glm::vec3(1, 2, 3))); }

struct CoinScene {
  gb::Engine engine;
  gb::Camera* camera = nullptr;
  gluebound::WorldToUi* mover = nullptr;
  std::vector<gb::GameObject*> coins;

  explicit CoinScene(int count) {
    engine.platform().screen().SetSize({1080, 1920});
    gb::GameObject* cameraObject = engine.CreateGameObject("camera");
    camera = cameraObject->AddComponent<gb::Camera>();
    cameraObject->SetTag("MainCamera");
    gb::GameObject* counter = engine.CreateGameObject("counter");
    auto* rect = counter->AddComponent<gb::UiRect>();
    counter->SetActive(false);
    mover = counter->AddComponent<gluebound::WorldToUi>();
    mover->id = gluebound::CoinsSpawner::kCounterId;
    mover->uiElement = rect;
    mover->duration = kFlightSeconds;
    mover->autoDestroy = true;
    counter->SetActive(true);
    for (int i = 0; i < count; ++i) {
      gb::GameObject* coin = engine.CreateGameObject("Coin");
      coin->transform().SetPosition(Start(i));
      coin->transform().SetRotation(Tilt(i));
      coins.push_back(coin);
    }
    engine.time().timeScale = kTimeScale;
    engine.Frame(kFrame);
  }
};

// As a coin's routine hands it over: the turn to face the camera (ease out-back), then the mover.
void BM_CoinBurst(benchmark::State& state) {
  gb::LogCapture quiet;
  const auto count = static_cast<int>(state.range(0));
  CoinScene scene(count);
  gb::TweenManager& tweens = gb::TweenManager::Of(scene.engine);
  const glm::quat face = scene.camera->transform().rotation() * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  int arrived = 0;
  for (gb::GameObject* coin : scene.coins) {
    tweens.DORotateQuaternion(coin->transform(), face, kFlightSeconds).SetEase(gb::Ease::OutBack);
    scene.mover->MoveObject(*coin, [&arrived](gb::GameObject*) { ++arrived; });
  }
  for (int i = 0; i < 3; ++i) scene.engine.Frame(kFrame);

  const long allocationsBefore = gb::test::t_allocations;
  for (auto _ : state) scene.engine.Frame(kFrame);
  state.counters["allocs/frame"] =
      static_cast<double>(gb::test::t_allocations - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["flying"] = static_cast<double>(scene.mover->flying());
  state.counters["arrived"] = arrived;
  if (arrived != 0 || scene.mover->flying() != static_cast<std::size_t>(count)) state.SkipWithError("a coin arrived");
}
BENCHMARK(BM_CoinBurst)->Arg(20)->Arg(200);

// The peer: the same transforms under the camera, moved each frame by the same share of their
// remaining way to the same goal and turned by the same ease, in a plain loop.
void BM_PlainCoinLoop(benchmark::State& state) {
  gb::LogCapture quiet;
  const auto count = static_cast<int>(state.range(0));
  CoinScene scene(count);
  const glm::quat face = scene.camera->transform().rotation() * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  struct Flight {
    gb::Transform* coin;
    glm::quat from;
    float t;
  };
  std::vector<Flight> flights;
  for (gb::GameObject* coin : scene.coins) {
    coin->transform().SetParent(&scene.camera->transform(), true);
    flights.push_back({&coin->transform(), coin->transform().rotation(), 0.0f});
  }
  const glm::vec3 goal = scene.camera->ScreenToWorldPoint({0, 0, 15});
  for (auto _ : state) {
    for (Flight& f : flights) {
      f.t += static_cast<float>(kFrame) * kTimeScale;
      const float fraction = f.t / kFlightSeconds;
      const float share = std::clamp(gb::EaseValue(gb::Ease::Linear, fraction), 0.0f, 1.0f);
      const glm::vec3 from = f.coin->position();
      f.coin->SetPosition(from + (goal - from) * share);
      f.coin->SetRotation(glm::slerp(f.from, face, gb::EaseValue(gb::Ease::OutBack, fraction)));
      benchmark::DoNotOptimize(glm::distance(f.coin->position(), goal) < 1.0f);
    }
  }
  benchmark::DoNotOptimize(flights.back().coin->position());
}
BENCHMARK(BM_PlainCoinLoop)->Arg(20)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
