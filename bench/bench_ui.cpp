// The interface canvas' per-frame CPU work: laying out a screen of typical size and answering a
// hit test, and parsing the rich-text lines the counters rebuild when their numbers change.
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace {

// A canvas of N panels, each an image with a button and a text label in it: a shop page of
// tiles is about 30 of them (90 objects).
void BM_CanvasLayout(benchmark::State& state) {
  gb::LogCapture quiet;
  gb::Engine engine;
  gb::GameObject* root = engine.CreateGameObject("Canvas");
  root->AddComponent<gb::Canvas>();
  const auto panels = static_cast<int>(state.range(0));
  for (int i = 0; i < panels; ++i) {
    gb::GameObject* panel = engine.CreateGameObject("Panel");
    panel->transform().SetParent(&root->transform(), false);
    gb::UiRect* r = panel->AddComponent<gb::UiRect>();
    r->anchorMin = r->anchorMax = {static_cast<float>(i % 6) / 6.0f, static_cast<float>(i / 6) / 10.0f};
    panel->AddComponent<gb::UiImage>();
    panel->AddComponent<gb::UiButton>();
    gb::GameObject* label = engine.CreateGameObject("Label");
    label->transform().SetParent(&panel->transform(), false);
    label->AddComponent<gb::UiRect>()->Stretch();
    label->AddComponent<gb::UiText>()->text = "Item";
  }
  gb::CanvasSystem& system = gb::CanvasSystem::Of(engine);
  for (auto _ : state) {
    system.Layout();
    benchmark::DoNotOptimize(system.HitTest({540, 960}));
  }
  state.counters["elements"] = static_cast<double>(system.elements().size());
}
BENCHMARK(BM_CanvasLayout)->Arg(30)->Arg(300);

void BM_ParseRichText(benchmark::State& state) {
  const std::string line = "<size=75%><sprite index=0> <size=100%>12345";
  for (auto _ : state) benchmark::DoNotOptimize(gb::ParseRichText(line, {1, 1, 1, 1}, 48));
}
BENCHMARK(BM_ParseRichText);

}  // namespace

BENCHMARK_MAIN();
